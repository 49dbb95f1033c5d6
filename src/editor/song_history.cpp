#include "song_history.h"

namespace plimsy {

void SongHistory::record(const QByteArray &snapshot)
{
    if (!m_undo.isEmpty() && m_undo.last() == snapshot)
        return;
    m_undo.append(snapshot);
    if (m_undo.size() > capacity)
        m_undo.removeFirst();
    m_redo.clear();
}

std::optional<QByteArray> SongHistory::undo(const QByteArray &current)
{
    if (m_undo.isEmpty())
        return std::nullopt;
    m_redo.append(current);
    return m_undo.takeLast();
}

std::optional<QByteArray> SongHistory::redo(const QByteArray &current)
{
    if (m_redo.isEmpty())
        return std::nullopt;
    // No cap and no equality test here: the entry came from the undo side.
    m_undo.append(current);
    return m_redo.takeLast();
}

void SongHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace plimsy
