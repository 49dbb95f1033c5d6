/*
 * Turns vertical wheel events on a scroll area's viewport into moves of its horizontal scroll bar,
 * through an event filter that belongs to the area as its child.
 */
#include "horizontal_wheel.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace plimsy {

HorizontalWheel::HorizontalWheel(QAbstractScrollArea *area) : QObject(area), m_area(area)
{
    area->viewport()->installEventFilter(this);
}

void HorizontalWheel::install(QAbstractScrollArea *area)
{
    new HorizontalWheel(area);
}

bool HorizontalWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint pixels = wheel->pixelDelta();
        const QPoint angle = wheel->angleDelta();
        // Sideways gestures (touchpads, tilt wheels) keep their own way.
        if (angle.x() == 0 && angle.y() != 0) {
            QScrollBar *bar = m_area->horizontalScrollBar();
            // A pixel delta is used as it is. Otherwise a notch of 120 units moves three single
            // steps: 120 * 12 * 3 / 120 = 36 when the single step is 12.
            const int step =
                !pixels.isNull() ? pixels.y() : angle.y() * bar->singleStep() * 3 / 120;
            bar->setValue(bar->value() - step);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace plimsy
