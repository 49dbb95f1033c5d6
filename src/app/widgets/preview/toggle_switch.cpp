/*
 * Paints a checkable button as a sliding switch from the button's own checked, enabled and focus
 * states and the three colours given to setColors.
 */
#include "toggle_switch.h"

#include <QPainter>

namespace plimsy {

ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(36, 20);
}

void ToggleSwitch::setColors(const QColor &primary, const QColor &offTrack, const QColor &offThumb)
{
    m_primary = primary;
    m_offTrack = offTrack;
    m_offThumb = offThumb;
    update();
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A switch that has no say now is faint.
    if (!isEnabled())
        painter.setOpacity(0.4);
    QColor track = m_primary;
    track.setAlphaF(0.5f);
    painter.setBrush(isChecked() ? track : m_offTrack);
    painter.drawRoundedRect(QRectF(2, 4, 32, 12), 6, 6);
    // The thumb has radius 8, so centres 10 and 26 let it span 2 to 18 or 18 to 34, flush with the
    // ends of the track.
    const qreal thumbX = isChecked() ? 26 : 10;
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(QPointF(thumbX, 10.8), 8, 8);
    painter.setBrush(isChecked() ? m_primary : m_offThumb);
    painter.drawEllipse(QPointF(thumbX, 10), 8, 8);
    // Reached by the keyboard: a ring round the switch, as every stop has.
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_primary, 1.5));
        // Inset by half the pen's width of 1.5, so the ring is not cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(0.75, 0.75, width() - 1.5, height() - 1.5), 9, 9);
    }
}

} // namespace plimsy
