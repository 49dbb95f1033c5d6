/*
 * Lays a grabbed picture of a window over its live contents and animates the picture's opacity
 * from 1 to 0. start() does nothing for a hidden window; otherwise the overlay belongs to the
 * window and deletes itself when the animation ends.
 */
#include "cross_fade.h"

#include <QPainter>
#include <QVariantAnimation>

namespace plimsy {

CrossFade::CrossFade(QWidget *window, QPixmap picture)
    : QWidget(window), m_picture(std::move(picture))
{
    // Clicks go through to the window during the fade.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->rect());
    show();
    raise();
    auto *fade = new QVariantAnimation(this);
    fade->setDuration(durationMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_opacity = value.toDouble();
        update();
    });
    connect(fade, &QVariantAnimation::finished, this, &QObject::deleteLater);
    fade->start();
}

void CrossFade::start(QWidget *window)
{
    if (!window->isVisible())
        return;
    new CrossFade(window, window->grab());
}

void CrossFade::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.drawPixmap(0, 0, m_picture);
}

} // namespace plimsy
