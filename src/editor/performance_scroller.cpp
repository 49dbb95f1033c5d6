#include "performance_scroller.h"

#include <algorithm>

namespace plimsy {

void PerformanceScroller::setHeights(double content, double view)
{
    m_content = std::max(content, 0.0);
    m_view = std::max(view, 1.0);
    clamp();
}

double PerformanceScroller::maxPosition() const
{
    return std::max(0.0, m_content - m_view);
}

void PerformanceScroller::clamp()
{
    m_position = std::clamp(m_position, 0.0, maxPosition());
}

bool PerformanceScroller::turnForward()
{
    if (atEnd())
        return false;
    const double step = m_halfTurns ? m_view / 2 : m_view * (1 - m_kept);
    m_position += step;
    clamp();
    return true;
}

bool PerformanceScroller::turnBack()
{
    if (atStart())
        return false;
    const double step = m_halfTurns ? m_view / 2 : m_view * (1 - m_kept);
    m_position -= step;
    clamp();
    return true;
}

void PerformanceScroller::setDuration(double seconds)
{
    // The first screen is read before the scroll need start, the last
    // stays: what moves is the strip less one screen.
    m_speed = seconds > 0 ? maxPosition() / seconds : 0;
}

void PerformanceScroller::setScrolling(bool scrolling)
{
    m_scrolling = scrolling && m_speed > 0;
    m_held = false;
}

void PerformanceScroller::setHolds(QList<double> positions)
{
    std::sort(positions.begin(), positions.end());
    m_holds = std::move(positions);
}

void PerformanceScroller::tick(double milliseconds)
{
    if (!m_scrolling || milliseconds <= 0)
        return;
    const double from = m_position;
    m_position += m_speed * milliseconds / 1000.0;
    clamp();
    if (m_holdAtRepeats) {
        // The first repeat passed in this step stops the scroll on it; from
        // there a new start goes on past it.
        const auto hold = std::upper_bound(m_holds.cbegin(), m_holds.cend(), from);
        if (hold != m_holds.cend() && *hold <= m_position) {
            m_position = *hold;
            m_scrolling = false;
            m_held = true;
            return;
        }
    }
    if (atEnd())
        m_scrolling = false;
}

double PerformanceScroller::estimatedSeconds(int lines, int bpm, int beatsPerBar)
{
    if (lines <= 0 || bpm <= 0)
        return 0;
    return lines * 2.0 * std::max(beatsPerBar, 1) * 60.0 / bpm;
}

} // namespace plimsy
