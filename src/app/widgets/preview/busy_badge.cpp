/*
 * Paints a turning three-quarter ring on a shadowed box, its timer running only while the badge is
 * shown.
 */
#include "busy_badge.h"

#include <QPainter>

namespace plimsy {

BusyBadge::BusyBadge(QWidget *parent) : QWidget(parent)
{
    // 34 pixels each way; paintEvent's 26-pixel box relies on this size.
    setFixedSize(14 + 2 * 6 + 8, 14 + 2 * 6 + 8); // ring, padding, room for the shadow
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tick.setInterval(16);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        // 12 degrees a tick makes a full turn in 30 ticks, about half a second.
        m_angle = (m_angle + 12) % 360;
        update();
    });
}

void BusyBadge::setColors(const QColor &ring, const QColor &box)
{
    m_ring = ring;
    m_box = box;
    update();
}

void BusyBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(4, 3, 26, 26);
    for (int spread = 4; spread > 0; --spread) { // a soft shadow, black at 10 %
        painter.setPen(Qt::NoPen);
        // Four faint layers overlap, so the shadow is darkest next to the box.
        painter.setBrush(QColor(0, 0, 0, 6));
        painter.drawRoundedRect(box.adjusted(-spread / 2.0, -spread / 4.0, spread / 2.0, spread),
                                8 + spread / 2.0, 8 + spread / 2.0);
    }
    painter.setBrush(m_box);
    painter.drawRoundedRect(box, 8, 8);
    QPen pen(m_ring, 2, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, anticlockwise; the negative start makes the ring
    // turn clockwise.
    painter.drawArc(box.adjusted(7, 7, -7, -7), -m_angle * 16, 270 * 16);
}

void BusyBadge::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_tick.start();
}

void BusyBadge::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_tick.stop();
}

} // namespace plimsy
