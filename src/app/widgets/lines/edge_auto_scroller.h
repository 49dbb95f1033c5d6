#pragma once

#include <QObject>
#include <QTimer>

class QScrollBar;

namespace plimsy {

// Scrolls a list while something is dragged near its top or bottom edge,
// faster the closer the pointer comes to the edge, so a drag can reach any
// line of a long song. A drag that comes in over an edge (a chord from the
// palette below the list) must first reach the list's inside, or stay at
// the edge a moment: passing the edge on its way to the last visible line
// must not scroll that line away, and holding it there must scroll.
class EdgeAutoScroller : public QObject
{
    Q_OBJECT

public:
    static constexpr int edgeMargin = 24;
    static constexpr int tickMs = 25;
    static constexpr int maxStep = 24;
    // Ticks a drag that came in over an edge waits there before scrolling.
    static constexpr int dwellTicks = 16;

    EdgeAutoScroller(QScrollBar *scrollBar, QObject *parent);

    // The drag is at `y` in a view `viewHeight` high: start, adjust or stop.
    void follow(int y, int viewHeight);
    void stop();
    bool isScrolling() const { return m_timer.isActive() && m_armed; }
    // The step one tick would scroll by for a pointer at `y`.
    static int stepFor(int y, int viewHeight);

signals:
    // The list moved under a pointer that did not: hover states need
    // working out again.
    void scrolled();

private:
    void tick();

    QScrollBar *m_scrollBar;
    QTimer m_timer;
    int m_step = 0;
    bool m_armed = false;
    int m_dwelt = 0;
};

} // namespace plimsy
