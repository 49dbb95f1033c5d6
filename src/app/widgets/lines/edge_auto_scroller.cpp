/*
 * Turns the pointer's height into a signed step, which a timer then repeats without further
 * pointer moves. So the drag's owner must call stop at the end, or the list would go on scrolling.
 */
#include "edge_auto_scroller.h"

#include <algorithm>
#include <QScrollBar>

namespace plimsy {

EdgeAutoScroller::EdgeAutoScroller(QScrollBar *scrollBar, QObject *parent)
    : QObject(parent), m_scrollBar(scrollBar)
{
    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &EdgeAutoScroller::tick);
}

int EdgeAutoScroller::stepFor(int y, int viewHeight)
{
    // In a low view the margin shrinks to a quarter of the height, so a still middle remains.
    const int margin = std::min(edgeMargin, viewHeight / 4);
    if (margin <= 0)
        return 0;
    // At y = 12 with a margin of 24 the step is -(24 * 12 / 24) = -12; past the edge it stays at
    // 24.
    const auto speed = [margin](int depth) {
        return std::max(1, maxStep * std::min(depth, margin) / margin);
    };
    if (y < margin)
        return -speed(margin - y);
    if (y > viewHeight - margin)
        return speed(y - (viewHeight - margin));
    return 0;
}

void EdgeAutoScroller::follow(int y, int viewHeight)
{
    m_step = stepFor(y, viewHeight);
    if (m_step == 0) {
        m_armed = true;
        m_timer.stop();
    } else if (!m_timer.isActive()) {
        m_timer.start();
    }
}

// The drag is over: the next one must be armed anew.
void EdgeAutoScroller::stop()
{
    m_timer.stop();
    m_step = 0;
    m_armed = false;
    m_dwelt = 0;
}

void EdgeAutoScroller::tick()
{
    if (!m_armed) {
        // Came in over the edge: scroll once it has stayed there a moment.
        if (++m_dwelt < dwellTicks)
            return;
        m_armed = true;
    }
    const int before = m_scrollBar->value();
    m_scrollBar->setValue(before + m_step);
    // At the end of its range the scroll bar clamps the value, so nothing moved.
    if (m_scrollBar->value() == before)
        return;
    emit scrolled();
}

} // namespace plimsy
