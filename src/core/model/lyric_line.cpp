#include "lyric_line.h"

#include <atomic>

namespace plimsy {

namespace {
LineId nextLineId()
{
    // Songs are read on worker threads too (sheet builds, file reads).
    static std::atomic<LineId> counter{0};
    return ++counter;
}
} // namespace

LyricLine::LyricLine(QString lyrics, QList<Chord> chords, bool isColumnBreak)
    : lyrics(std::move(lyrics)), chords(std::move(chords)), isColumnBreak(isColumnBreak),
      m_id(nextLineId())
{}

LyricLine LyricLine::freshCopy() const
{
    LyricLine copy = *this;
    copy.m_id = nextLineId();
    return copy;
}

} // namespace plimsy
