#pragma once

#include "model/song.h"

#include <optional>
#include <QString>

namespace plimsy {

struct SongLoadResult
{
    std::optional<Song> song;
    QString error; // one sentence when `song` is empty
    // A file damaged by a write that was cut off: where its earlier
    // content was kept (also named in `error`).
    QString keptCopy;
};

// Reads, decodes and checks a song file. Nothing is partly loaded: either the
// whole song or the reason it was refused.
SongLoadResult loadSongFile(const QString &path);
// The same for bytes already read from `path` (named in the reason).
SongLoadResult songFromFileBytes(const QString &path, const QByteArray &bytes);

// Writes the canonical song text atomically; returns an empty text on
// success, else the reason (and the system's reason alone in `reason`).
QString saveSongFile(const QString &path, const Song &song, QString *reason = nullptr);

} // namespace plimsy
