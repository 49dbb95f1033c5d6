#include "song_file.h"

#include "io/file_access.h"
#include "song_format_error.h"
#include "song_json_text.h"

#include <new>

namespace plimsy {

SongLoadResult loadSongFile(const QString &path)
{
    const FileReadResult file = readWholeFile(path);
    if (!file.ok()) {
        SongLoadResult result;
        result.error = file.error;
        return result;
    }
    return songFromFileBytes(path, file.bytes);
}

SongLoadResult songFromFileBytes(const QString &path, const QByteArray &bytes)
{
    SongLoadResult result;
    try {
        result.song = songFromJsonText(bytes);
    } catch (const SongFormatError &error) {
        result.error = QStringLiteral("'%1' is not a song file: %2")
                           .arg(path, QString::fromUtf8(error.what()));
        // A write in place that was cut off (a kill, a crash) keeps the old
        // content beside the file: the reader is told where.
        result.keptCopy = keptCopyOf(path);
        if (!result.keptCopy.isEmpty())
            result.error +=
                QStringLiteral("; its earlier content was kept in '%1'").arg(result.keptCopy);
    } catch (const std::bad_alloc &) {
        // A file within the size limit whose song still does not fit in
        // memory: refused like any other file that cannot be opened.
        result.error = QStringLiteral("'%1' is too large to open: out of memory").arg(path);
    }
    return result;
}

QString saveSongFile(const QString &path, const Song &song, QString *reason)
{
    return writeFileAtomically(path, songToJsonText(song), reason);
}

} // namespace plimsy
