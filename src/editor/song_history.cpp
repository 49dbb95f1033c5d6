#include "song_history.h"

namespace plimsy {

void SongHistory::record(const QByteArray &snapshot)
{
    if (!m_undo.isEmpty() && m_undo.last() == snapshot)
        return;
    m_undo.append(snapshot);
    m_undoBytes += snapshot.size();
    while (m_undo.size() > capacity || (m_undo.size() > 1 && m_undoBytes > maxBytes))
        m_undoBytes -= m_undo.takeFirst().size();
    m_redo.clear();
}

std::optional<QByteArray> SongHistory::undo(const QByteArray &current)
{
    if (m_undo.isEmpty())
        return std::nullopt;
    m_redo.append(current);
    m_undoBytes -= m_undo.last().size();
    return m_undo.takeLast();
}

std::optional<QByteArray> SongHistory::redo(const QByteArray &current)
{
    if (m_redo.isEmpty())
        return std::nullopt;
    // No cap and no equality test here: the entry came from the undo side.
    m_undo.append(current);
    m_undoBytes += current.size();
    return m_redo.takeLast();
}

void SongHistory::clear()
{
    m_undo.clear();
    m_undoBytes = 0;
    m_redo.clear();
}

} // namespace plimsy
