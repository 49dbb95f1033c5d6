#include "song_file_reader.h"

#include "format/song_file.h"
#include "io/file_access.h"
#include "song_import.h"

namespace plimsy {

bool isSongFileName(const QString &path)
{
    return path.endsWith(u".plx", Qt::CaseInsensitive) ||
           path.endsWith(u".json", Qt::CaseInsensitive);
}

SongFileRead readSongFile(const QString &path)
{
    SongFileRead read;
    const FileReadResult file = readWholeFile(path);
    if (!file.ok()) {
        read.error = file.error;
        return read;
    }
    SongLoadResult loaded = songFromFileBytes(path, file.bytes);
    if (loaded.song) {
        read.song = std::move(loaded.song);
        return read;
    }
    read.error = loaded.error;
    read.keptCopy = loaded.keptCopy;
    // A song file that does not read is an error, never lyrics; any other
    // file may be ChordPro or a chord chart.
    if (isSongFileName(path))
        return read;
    SongImport import = importSong(file.bytes, path);
    if (!import.song) {
        read.error = import.error;
        return read;
    }
    read.song = std::move(import.song);
    read.notes = std::move(import.notes);
    read.imported = true;
    read.error.clear();
    return read;
}

} // namespace plimsy
