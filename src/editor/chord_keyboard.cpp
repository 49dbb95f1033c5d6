/*
 * Keeps one chord chosen as a line and a position, and checks both against the song at each use,
 * since the song can change in between. Stepping, removing and moving all start from chosen() and
 * store the position that results.
 */
#include "chord_keyboard.h"

#include "song_document.h"

#include <algorithm>

namespace plimsy {

int ChordKeyboard::chosen(int line) const
{
    const QList<LyricLine> &lines = m_document.song().lines;
    // After clear() m_line is -1, so the range test is what keeps a line of -1 from matching it.
    if (line != m_line || line < 0 || line >= lines.size())
        return -1;
    return m_position >= 0 && m_position < lines[line].chords.size() ? m_position : -1;
}

int ChordKeyboard::step(int line, int direction)
{
    const QList<LyricLine> &lines = m_document.song().lines;
    if (line < 0 || line >= lines.size() || lines[line].chords.isEmpty()) {
        clear();
        return -1;
    }
    const int count = int(lines[line].chords.size());
    // Read before m_line changes; afterwards a position left from another line would pass as
    // chosen here.
    const int now = chosen(line);
    m_line = line;
    // With three chords, stepping right from none gives 0 and left gives 2; a further step right
    // from 2 stays at 2.
    m_position = now < 0 ? (direction > 0 ? 0 : count - 1)
                         : std::clamp(now + (direction > 0 ? 1 : -1), 0, count - 1);
    return m_position;
}

bool ChordKeyboard::removeChosen(int line)
{
    const int position = chosen(line);
    if (position < 0)
        return false;
    m_document.removeChord(line, position);
    const int left = int(m_document.song().lines[line].chords.size());
    // Removing position 2 of three leaves two chords and chooses 1; removing 0 keeps 0, now the
    // following chord.
    m_position = left == 0 ? -1 : std::min(position, left - 1);
    return true;
}

bool ChordKeyboard::moveChosen(int line, int direction)
{
    const int position = chosen(line);
    if (position < 0)
        return false;
    const LyricLine &lyricLine = m_document.song().lines[line];
    const qint64 from = lyricLine.chords[position].charIndex;
    const qint64 to =
        std::clamp<qint64>(from + (direction > 0 ? 1 : -1), 0, lyricLine.lyrics.size());
    // At either end the key counts as handled, but no chord move is begun.
    if (to == from)
        return true;
    m_document.beginChordMove();
    // moveChord() answers the chord's place, which the next move starts from.
    m_position = m_document.moveChord(line, position, to);
    m_document.endChordMove();
    return true;
}

} // namespace plimsy
