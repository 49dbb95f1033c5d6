#pragma once

#include "import_notes.h"
#include "model/song.h"

#include <optional>
#include <QString>

namespace plimsy {

// A file read as Open reads it: a song file (.plx, .json) as a song, any
// other file also as ChordPro or a chord chart. `imported` says the song
// came from another format (and has no file of its own yet).
struct SongFileRead
{
    std::optional<Song> song;
    QString error;    // one sentence naming the file, when `song` is empty
    QString keptCopy; // a damaged song file's earlier content, when kept
    ImportNotes notes;
    bool imported = false;
};

SongFileRead readSongFile(const QString &path);

// Whether the name says it is a song file (which then never reads as lyrics).
bool isSongFileName(const QString &path);

} // namespace plimsy
