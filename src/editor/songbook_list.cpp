/*
 * Keeps the files of a book in order, and what is known about each. Two strings tell entries
 * apart: `identity` finds the same file under different names when adding, while `file`, as it was
 * given, is the key that arrange() and learn() match on. Changes to which files there are, or to
 * their order, emit changed(), which SongbookMaking answers with a new page count; what that count
 * finds comes back through learn().
 */
#include "songbook_list.h"

#include "book/songbook_sources.h"
#include "book/sort_key.h"
#include "platform/file_type_group.h"

#include <algorithm>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace plimsy {

QStringList SongbookList::files() const
{
    QStringList files;
    files.reserve(m_entries.size());
    for (const SongbookEntry &entry : m_entries)
        files.append(entry.file);
    return files;
}

int SongbookList::add(const QStringList &files)
{
    QSet<QString> present;
    for (const SongbookEntry &entry : std::as_const(m_entries))
        present.insert(entry.identity);
    int added = 0;
    for (const QString &file : files) {
        const QString identity = fileIdentity(file);
        if (present.contains(identity))
            continue;
        // Added inside the loop, so a file given twice in one call is caught as well.
        present.insert(identity);
        m_entries.append({file, {}, {}, {}, false, identity});
        ++added;
    }
    if (added > 0)
        emit changed();
    return added;
}

int SongbookList::addFilesAndFolders(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        // Only folders are searched by extension; a path that is no folder goes to add() as it is.
        if (QFileInfo(path).isDir())
            files.append(songFilesIn(path));
        else
            files.append(path);
    }
    return add(files);
}

QStringList SongbookList::songFilesIn(const QString &folder)
{
    QStringList patterns;
    for (const QString &extension : FileTypeGroup::openableFiles().extensions)
        patterns.append(QStringLiteral("*.") + extension);
    // Links to folders are not followed: a folder that holds itself is
    // walked once.
    QDirIterator walk(folder, patterns, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    QList<QPair<QString, QString>> keyed; // key, file
    while (walk.hasNext()) {
        const QString file = walk.next();
        // The key is worked out once per file, not at each comparison. Files with equal keys fall
        // back to the order of their paths.
        keyed.append({bookSortKey(file), file});
    }
    std::sort(keyed.begin(), keyed.end());
    QStringList files;
    files.reserve(keyed.size());
    for (const auto &[key, file] : std::as_const(keyed))
        files.append(file);
    return files;
}

void SongbookList::remove(QList<int> rows)
{
    // Highest row first, so a removal never shifts a row still to go: for 1 and 3, row 3 goes
    // before row 1. Repeats are dropped, or 3 given twice would also take the entry that slid into
    // its place.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    bool removed = false;
    for (const int row : std::as_const(rows)) {
        if (row >= 0 && row < m_entries.size()) {
            m_entries.removeAt(row);
            removed = true;
        }
    }
    if (removed)
        emit changed();
}

void SongbookList::move(int from, int to)
{
    if (from < 0 || from >= m_entries.size() || to < 0 || to >= m_entries.size() || from == to)
        return;
    // `to` is the row where the entry ends up: moving 0 to 2 turns A B C D into B C A D.
    m_entries.move(from, to);
    emit changed();
}

void SongbookList::arrange(const QStringList &files)
{
    // Equal sizes here, and each row used up once found below, together prove that `files` is a
    // rearrangement of the list. For a list of A and B, the files A, A fail at the second lookup,
    // and m_entries is still untouched then.
    if (files.size() != m_entries.size() || files == this->files())
        return;
    QHash<QString, qsizetype> rows;
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        rows.insert(m_entries[i].file, i);
    QList<SongbookEntry> arranged;
    arranged.reserve(files.size());
    for (const QString &file : files) {
        const auto found = rows.constFind(file);
        if (found == rows.constEnd())
            return; // not one of the list's, or there twice
        arranged.append(m_entries[*found]);
        rows.erase(found);
    }
    m_entries = std::move(arranged);
    emit changed();
}

QString SongbookList::shownName(const SongbookEntry &entry)
{
    if (!entry.title.isEmpty())
        return entry.title;
    // Only a file read without a problem counts as untitled; one that could not be read keeps
    // showing its file name.
    if (entry.read && entry.problem.isEmpty())
        return QStringLiteral("(Untitled)");
    return QFileInfo(entry.file).fileName();
}

void SongbookList::sortBy(SongbookOptions::Sort sort)
{
    QStringList titles;
    QStringList artists;
    for (const SongbookEntry &entry : std::as_const(m_entries)) {
        titles.append(shownName(entry));
        artists.append(entry.artist);
    }
    QList<SongbookEntry> sorted;
    sorted.reserve(m_entries.size());
    bool moved = false;
    for (const qsizetype i : SongbookBuilder::filingOrder(titles, artists, sort)) {
        // The entry lands at the present size of `sorted`, so any index that differs from it has
        // moved: the order 0, 2, 1 shows it at the second step. A list already in order emits
        // nothing and costs no new count.
        moved = moved || i != sorted.size();
        sorted.append(m_entries[i]);
    }
    m_entries = std::move(sorted);
    if (moved)
        emit changed();
}

void SongbookList::learn(const QList<SongbookFileFound> &found)
{
    // Points into `found`, which outlives this call.
    QHash<QString, const SongbookFileFound *> byFile;
    for (const SongbookFileFound &file : found)
        byFile.insert(file.file, &file);
    for (SongbookEntry &entry : m_entries) {
        // Entries that `found` does not mention keep what was known of them.
        if (const SongbookFileFound *file = byFile.value(entry.file)) {
            entry.title = file->title;
            entry.artist = file->artist;
            entry.problem = file->problem;
            entry.read = true;
        }
    }
    // Not changed(): that would schedule another count, whose result would call learn() again,
    // without end.
    emit learned();
}

} // namespace plimsy
