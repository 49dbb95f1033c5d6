/*
 * Cuts a widget to a rounded rectangle with a mask. A mask is a fixed region that does not grow
 * with the widget, so it is rebuilt on each Resize and Show; the filter object is the widget's
 * child and dies with it.
 */
#include "rounded_mask.h"

#include <QEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace plimsy {

RoundedMask::RoundedMask(QWidget *widget, int radius) : QObject(widget), m_radius(radius)
{
    widget->installEventFilter(this);
}

void RoundedMask::install(QWidget *widget, int radius)
{
    new RoundedMask(widget, radius);
}

bool RoundedMask::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        auto *widget = static_cast<QWidget *>(watched);
        QPainterPath path;
        path.addRoundedRect(QRectF(widget->rect()), m_radius, m_radius);
        widget->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace plimsy
