/*
 * Paints an 8-pixel dot and, centred below it, a 2-pixel bar that fills the widget's remaining 40
 * pixels.
 */
#include "drop_marker.h"

#include <QPainter>

namespace plimsy {

void DropMarker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(QRectF(0, 0, 8, 8));
    painter.drawRoundedRect(QRectF(3, 8, 2, 40), 1, 1);
}

} // namespace plimsy
