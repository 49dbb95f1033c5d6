#pragma once

#include "songbook_builder.h"

#include <atomic>
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

namespace plimsy {

// A book's files, read.
struct SongbookSources
{
    QList<SongbookSong> songs; // in the order given
    // Files that could not be read, each with its reason (a sentence that
    // does not repeat the file's name).
    QList<QPair<QString, QString>> problems;
    // Files given again after their first place (also as "./a.plx"): the
    // book has them once.
    QStringList repeated;
    bool cancelled = false;
};

// Reads each file as Open reads it (song files, ChordPro files, chord
// charts); `progress(done, total)` after each. Stops soon after `cancel` is
// set. May run on any thread.
SongbookSources readSongbookSources(const QStringList &files,
                                    const std::function<void(int, int)> &progress = {},
                                    const std::atomic_bool *cancel = nullptr);

// One file by one name, however it is written ("a.plx", "./a.plx", a link).
QString fileIdentity(const QString &path);

} // namespace plimsy
