/*
 * Sorts a book's files into songs, unreadable files with a reason, and repeats. Each path is
 * reduced to an identity, and the identities already seen decide whether the file is read at all.
 */
#include "songbook_sources.h"

#include "interchange/song_file_reader.h"

#include <QFileInfo>
#include <QSet>

namespace plimsy {

QString fileIdentity(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // The canonical path is empty for a file that does not exist, so the absolute path keeps two
    // missing files apart.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

SongbookSources readSongbookSources(const QStringList &files,
                                    const std::function<void(int, int)> &progress,
                                    const std::atomic_bool *cancel)
{
    SongbookSources sources;
    QSet<QString> seen;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            sources.cancelled = true;
            return sources;
        }
        const QString &file = files[i];
        const QString identity = fileIdentity(file);
        if (seen.contains(identity)) {
            sources.repeated.append(file);
            continue;
        }
        // Entered before the read, so an unreadable file given twice is one problem and one
        // repeat.
        seen.insert(identity);
        SongFileRead read = readSongFile(file);
        if (read.song) {
            sources.songs.append({file, std::move(*read.song)});
        } else {
            // The reason without the file it names itself.
            QString reason = read.error;
            const QString named = u'\'' + file + u'\'';
            // "'a.plx' is too large to open" becomes "too large to open".
            if (reason.startsWith(named + QStringLiteral(" is ")))
                reason.remove(0, named.size() + 4);
            else if (reason.startsWith(named + u' '))
                reason.remove(0, named.size() + 1);
            sources.problems.append({file, reason});
        }
        if (progress)
            progress(int(i + 1), int(files.size()));
    }
    return sources;
}

} // namespace plimsy
