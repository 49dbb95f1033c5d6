#pragma once

#include <optional>
#include <QByteArray>
#include <QList>

namespace plimsy {

// The linear undo history: whole-song JSON snapshots, oldest first. Entries
// move one at a time between the two stacks, and a new record empties the
// redo side, so together they never hold more than `capacity` entries.
class SongHistory
{
public:
    static constexpr qsizetype capacity = 50;
    // Fifty snapshots of a song of tens of megabytes would take gigabytes:
    // the oldest steps go once the undo side holds more than this (the
    // newest step always stays).
    static constexpr qsizetype maxBytes = 256 * 1024 * 1024;

    // Records the song as it was before a change. A text equal to the newest
    // entry is not recorded again, and then the redo side is kept as well.
    void record(const QByteArray &snapshot);

    // Step back: `current` goes to the redo side; answers the snapshot to
    // restore, or nothing when there is none.
    std::optional<QByteArray> undo(const QByteArray &current);
    std::optional<QByteArray> redo(const QByteArray &current);

    void clear();

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    qsizetype undoCount() const { return m_undo.size(); }
    qsizetype redoCount() const { return m_redo.size(); }

private:
    QList<QByteArray> m_undo;
    qsizetype m_undoBytes = 0;
    QList<QByteArray> m_redo;
};

} // namespace plimsy
