/*
 * Covers the window with a background and a centred icon, holds, fades through an opacity effect
 * and deletes itself. It filters the window's events to keep its size and the application's events
 * to notice the first key or press. Either way out, by the fade's end or by input, leads to
 * deleteLater().
 */
#include "splash_overlay.h"

#include "theme/theme.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>

namespace plimsy {

SplashOverlay::SplashOverlay(const Theme &theme, QWidget *window) : QWidget(window)
{
    m_icon = QPixmap(QStringLiteral(":/icon.png"));
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1.0);
    setGraphicsEffect(m_opacity);
    applyTheme(theme);
    setGeometry(window->rect());
    window->installEventFilter(this);
    // The first key or click ends it and goes on to the editor: nothing the
    // user does while it shows is lost.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    qApp->installEventFilter(this);
    raise();
    // The overlay is the timer's context object, so the call is dropped if input has already
    // deleted it.
    QTimer::singleShot(holdMs, this, &SplashOverlay::startFade);
}

void SplashOverlay::applyTheme(const Theme &theme)
{
    m_background = theme.windowBackground;
    update();
}

void SplashOverlay::startFade()
{
    auto *fade = new QPropertyAnimation(m_opacity, "opacity", this);
    fade->setDuration(fadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::InOutCubic);
    connect(fade, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    fade->start();
}

void SplashOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), m_background);
    const QRectF target(QPointF(0, 0), QSizeF(iconSize, iconSize));
    QRectF centred = target;
    // In an 800 x 600 window the 160 pixel icon starts at (320, 220).
    centred.moveCenter(QRectF(rect()).center());
    QPainterPath clip;
    clip.addRoundedRect(centred, 12, 12);
    painter.setClipPath(clip);
    painter.drawPixmap(centred, m_icon, QRectF(m_icon.rect()));
}

bool SplashOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && isVisible()) {
        // Hiding makes the isVisible() test fail for events that arrive before the deferred
        // deletion. The event itself is not consumed and goes on to its receiver.
        hide();
        deleteLater();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace plimsy
