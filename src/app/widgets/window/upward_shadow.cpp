/*
 * Paints a vertical gradient strip directly above a bar, as a sibling of that bar. An event filter
 * on the bar calls follow() whenever its place, size, visibility or stacking changes.
 * castUpwardShadow() is the entry that avoids duplicates: it updates the bar's existing strip or
 * creates one.
 */
#include "upward_shadow.h"

#include <cmath>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVariant>

namespace plimsy {

UpwardShadow::UpwardShadow(QWidget *bar, const QColor &color, qreal blur)
    : QWidget(bar->parentWidget()), m_bar(bar)
{
    setObjectName(QStringLiteral("upwardShadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    bar->installEventFilter(this);
    setShadow(color, blur);
}

void UpwardShadow::setShadow(const QColor &color, qreal blur)
{
    // A blur of 7.5 gives a strip of 8 + 2 = 10 pixels. The height must be set before follow(),
    // which uses it.
    m_color = color;
    // The blur's reach, and the 2 pixels the bar lifts it by.
    m_height = int(std::ceil(blur)) + 2;
    follow();
    update();
}

void UpwardShadow::follow()
{
    // Bar and strip share a parent, so the bar's coordinates serve unchanged.
    setGeometry(m_bar->x(), m_bar->y() - m_height, m_bar->width(), m_height);
    setVisible(m_bar->isVisible());
    raise();
}

bool UpwardShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpwardShadow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient fade(0, 0, 0, height());
    // The same colour at alpha 0, so only the opacity changes along the strip.
    QColor clear = m_color;
    clear.setAlpha(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(1, m_color);
    painter.fillRect(rect(), fade);
}

void castUpwardShadow(QWidget *bar, const QColor &color, qreal blur)
{
    if (!bar->parentWidget())
        return;
    for (auto *shadow :
         bar->parentWidget()->findChildren<UpwardShadow *>(QString(), Qt::FindDirectChildrenOnly)) {
        // The property set below marks which bar a strip belongs to, since one parent may hold
        // strips for several bars.
        if (shadow->property("bar").value<QObject *>() == bar) {
            shadow->setShadow(color, blur);
            return;
        }
    }
    auto *shadow = new UpwardShadow(bar, color, blur);
    shadow->setProperty("bar", QVariant::fromValue<QObject *>(bar));
}

} // namespace plimsy
