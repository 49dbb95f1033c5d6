#pragma once

#include "model/song.h"

#include <optional>
#include <QByteArray>
#include <QList>

namespace plimsy {

// One state of the song in the history: the song itself, restored without
// reading anything back, and its canonical text, which tells equal states
// apart and measures what the history holds. Songs share their unchanged
// lines with each other, so a snapshot costs little beyond its text.
struct SongSnapshot
{
    Song song;
    QByteArray text;
};

// The linear undo history, oldest first. Entries move one at a time between
// the two stacks, and a new record empties the redo side, so together they
// never hold more than `capacity` entries.
class SongHistory
{
public:
    static constexpr qsizetype capacity = 50;
    // Fifty snapshots of a song of tens of megabytes would take gigabytes:
    // the oldest steps go once the undo side holds more than this (the
    // newest step always stays).
    static constexpr qsizetype maxBytes = 256 * 1024 * 1024;

    // Records the song as it was before a change. A state equal to the
    // newest entry is not recorded again, and then the redo side is kept.
    void record(SongSnapshot snapshot);

    // Step back: `current` goes to the redo side; answers the state to
    // restore, or nothing when there is none.
    std::optional<SongSnapshot> undo(SongSnapshot current);
    std::optional<SongSnapshot> redo(SongSnapshot current);

    void clear();

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    qsizetype undoCount() const { return m_undo.size(); }
    qsizetype redoCount() const { return m_redo.size(); }

private:
    QList<SongSnapshot> m_undo;
    qsizetype m_undoBytes = 0;
    QList<SongSnapshot> m_redo;
};

} // namespace plimsy
