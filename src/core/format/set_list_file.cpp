/*
 * Loads and saves set files and converts between a song's location and the path a set stores for
 * it. Loading turns read, format and memory errors into one sentence.
 */
#include "set_list_file.h"

#include "io/file_access.h"
#include "set_list_json_text.h"
#include "song_format_error.h"

#include <new>
#include <QDir>
#include <QFileInfo>

namespace plimsy {

SetListLoadResult loadSetListFile(const QString &path)
{
    SetListLoadResult result;
    const FileReadResult file = readWholeFile(path);
    if (!file.ok()) {
        result.error = file.error;
        return result;
    }
    try {
        // The set is assigned only when decoding returns, so a refused file leaves it empty.
        result.set = setListFromJsonText(file.bytes);
    } catch (const SongFormatError &error) {
        result.error =
            QStringLiteral("'%1' is not a set file: %2").arg(path, QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc &) {
        result.error = QStringLiteral("'%1' is too large to open: out of memory").arg(path);
    }
    return result;
}

QString saveSetListFile(const QString &path, const SetList &set)
{
    return writeFileAtomically(path, setListToJsonText(set));
}

QString setEntryFilePath(const QString &setFilePath, const QString &entryPath)
{
    if (QDir::isAbsolutePath(entryPath))
        return QDir::cleanPath(entryPath);
    // "songs/a.plx" in /gigs/may.plxset gives /gigs/songs/a.plx, whatever the working directory
    // is.
    return QDir::cleanPath(QFileInfo(setFilePath).absoluteDir().filePath(entryPath));
}

QString setEntryPathFor(const QString &setFilePath, const QString &songFilePath)
{
    const QDir folder = QFileInfo(setFilePath).absoluteDir();
    const QString song = QFileInfo(songFilePath).absoluteFilePath();
    const QString relative = folder.relativeFilePath(song);
    // Testing for "../" with its slash keeps a file named "..intro.plx" relative. On Windows a
    // song on another drive has no relative path and comes back absolute.
    if (relative.startsWith(QStringLiteral("../")) || relative == u".." ||
        QDir::isAbsolutePath(relative))
        return QDir::cleanPath(song);
    return relative;
}

} // namespace plimsy
