/*
 * Undo and redo are two stacks whose last elements are the nearest states, and each step trades
 * the caller's current state for one of them. m_undoBytes follows the text sizes of the undo side
 * alone, so whatever changes m_undo has to adjust it too.
 */
#include "song_history.h"

namespace plimsy {

void SongHistory::record(SongSnapshot snapshot)
{
    if (!m_undo.isEmpty() && m_undo.last().text == snapshot.text)
        return;
    // Counted before the move below, which takes the text away.
    m_undoBytes += snapshot.text.size();
    m_undo.append(std::move(snapshot));
    while (m_undo.size() > capacity || (m_undo.size() > 1 && m_undoBytes > maxBytes))
        m_undoBytes -= m_undo.takeFirst().text.size();
    m_redo.clear();
}

std::optional<SongSnapshot> SongHistory::undo(SongSnapshot current)
{
    if (m_undo.isEmpty())
        return std::nullopt;
    m_redo.append(std::move(current));
    m_undoBytes -= m_undo.last().text.size();
    return m_undo.takeLast();
}

std::optional<SongSnapshot> SongHistory::redo(SongSnapshot current)
{
    if (m_redo.isEmpty())
        return std::nullopt;
    // No cap and no equality test here: the entry came from the undo side.
    m_undoBytes += current.text.size();
    m_undo.append(std::move(current));
    return m_redo.takeLast();
}

void SongHistory::clear()
{
    m_undo.clear();
    m_undoBytes = 0;
    m_redo.clear();
}

} // namespace plimsy
