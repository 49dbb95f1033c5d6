#pragma once

#include <QList>

namespace plimsy {

// Where the stage view stands in a song laid out as one tall strip (its
// pages one under another, as wide as the screen): page turns of a screen
// (the last lines kept in view above the new ones) or of half a screen (the
// lower half changes first, so the next lines are always in view), and an
// auto-scroll that runs through the song in its time. Pure logic, driven by
// the time that passed: the view ticks it, tests tick it by hand. When
// asked, the scroll waits at the song's repeats (where the band plays on
// longer than a steady scroll allows) until it is started again.
class PerformanceScroller
{
public:
    // The share of the screen a turn keeps in view.
    static constexpr double keptOnTurn = 0.12;
    static constexpr double speedStep = 1.25;

    // The strip's height and the screen's, in the same units.
    void setHeights(double content, double view);
    double position() const { return m_position; }
    double maxPosition() const;
    bool atEnd() const { return m_position >= maxPosition() - 0.5; }
    bool atStart() const { return m_position <= 0.5; }

    // The share of the screen a whole turn keeps (none when the screen
    // shows whole pages).
    void setKeptOnTurn(double share) { m_kept = share; }
    void setHalfTurns(bool half) { m_halfTurns = half; }
    bool halfTurns() const { return m_halfTurns; }
    // Answers whether the view moved (at the end it does not: the caller
    // goes on to the next song).
    bool turnForward();
    bool turnBack();
    void toStart() { m_position = 0; }
    void setPosition(double position)
    {
        m_position = position;
        clamp();
    }

    // The whole strip in `seconds` (a set entry's duration, or what the
    // song's tempo makes of it).
    void setDuration(double seconds);
    double speed() const { return m_speed; } // units a second
    void faster() { m_speed *= speedStep; }
    void slower() { m_speed /= speedStep; }
    bool isScrolling() const { return m_scrolling; }
    void setScrolling(bool scrolling);
    // Where the scroll waits, when asked: positions in the strip's units.
    void setHolds(QList<double> positions);
    void setHoldAtRepeats(bool hold) { m_holdAtRepeats = hold; }
    bool holdsAtRepeats() const { return m_holdAtRepeats; }
    // The scroll stopped at a repeat and waits to be started again.
    bool isHeld() const { return m_held; }
    // `milliseconds` passed: the scroll moves on, and stops at the end.
    void tick(double milliseconds);

    // How long a song plays when nothing says: its lines as two bars each
    // at its tempo and beats to the bar (4 when it names no time).
    static double estimatedSeconds(int lines, int bpm, int beatsPerBar);

private:
    void clamp();

    double m_content = 0;
    double m_view = 0;
    double m_position = 0;
    double m_speed = 0;
    double m_kept = keptOnTurn;
    QList<double> m_holds;
    bool m_scrolling = false;
    bool m_halfTurns = false;
    bool m_holdAtRepeats = false;
    bool m_held = false;
};

} // namespace plimsy
