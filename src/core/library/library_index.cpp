/*
 * Keeps a searchable SQLite copy of the songs found below a list of folders. Opening looks for the
 * format mark and, where it is missing, fills an empty file with tables or replaces a foreign one.
 * Song rows are written in update alone, which takes the write lock, compares the files with the
 * stored times and sizes, and commits all differences together or none. Rows of songs and
 * song_text are paired by id, and search joins them on it. Once m_error is set, update reports it
 * instead of working.
 */
#include "library_index.h"

#include "interchange/song_file_reader.h"
#include "interchange/song_import.h"
#include "io/file_access.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>
#include <QVariant>

namespace plimsy {

namespace {

// What the index file says it is: another program's database, or an
// older index, is made anew.
const QString formatName = QStringLiteral("plimsy-library 1");

// hasOurSchema checks the format name and that the tables answer, not their columns, so a change
// to the columns here needs a new formatName, or old index files would still pass as ours. The
// tokenizer drops accents, so "cafe" finds "café".
const char *const schema[] = {
    "CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT)",
    "CREATE TABLE folders (path TEXT PRIMARY KEY)",
    "CREATE TABLE songs (id INTEGER PRIMARY KEY, path TEXT UNIQUE NOT NULL, modified "
    "INTEGER, "
    "size INTEGER, title TEXT, artist TEXT, key TEXT, capo INTEGER, bpm INTEGER, time TEXT, "
    "tags TEXT, first_line TEXT)",
    "CREATE VIRTUAL TABLE song_text USING fts5(title, artist, lyrics, tags, key, "
    "tokenize = 'unicode61 remove_diacritics 2')",
};

// The words a song is found by: its lyrics, comments and section labels.
QString lyricsOf(const Song &song)
{
    // Lines of every type are taken, unlike in firstLineOf, which is why comments can be searched
    // too. A section's label goes in just before the line that starts it.
    QStringList lines;
    for (const LyricLine &line : song.lines) {
        if (line.sectionStart && !line.sectionStart->label.isEmpty())
            lines.append(line.sectionStart->label);
        if (!line.lyrics.isEmpty())
            lines.append(line.lyrics);
    }
    return lines.join(u'\n');
}

QString firstLineOf(const Song &song)
{
    for (const LyricLine &line : song.lines) {
        if (line.type == LineType::Lyric && !line.lyrics.trimmed().isEmpty())
            return line.lyrics.trimmed();
    }
    return {};
}

// A file the library reads as a song: its song, or why not. A .txt file
// holding plain prose (no chords) is no song and is passed over quietly.
struct ReadSong
{
    // Three outcomes: a song, a problem to report, or neither, which means that the file is passed
    // over without a word.
    std::optional<Song> song;
    QString problem;
};

ReadSong readLibrarySong(const QString &path)
{
    ReadSong read;
    if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
        const FileReadResult file = readWholeFile(path);
        if (!file.ok()) {
            read.problem = file.error;
            return read;
        }
        SongImport import = importSong(file.bytes, QFileInfo(path).completeBaseName());
        // Text recognised as bare lyrics leaves both fields empty, so update neither indexes the
        // file nor lists it as a problem.
        if (import.song && import.format != ImportFormat::Lyrics)
            read.song = std::move(import.song);
        return read;
    }
    SongFileRead file = readSongFile(path);
    if (file.song)
        read.song = std::move(file.song);
    else
        read.problem = file.error;
    return read;
}

} // namespace

// Qt keeps connections in one table per process, by name. The random part of the name lets several
// LibraryIndex objects live side by side without taking over each other's connection.
LibraryIndex::LibraryIndex(const QString &path)
    : m_path(path),
      m_connection(QStringLiteral("library-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // The usual case ends here: an index that is already ours is opened without taking the write
    // lock.
    if (!open() || hasOurSchema())
        return;
    if (m_readOnly) {
        m_error = QStringLiteral("the index is read-only and cannot be read");
        return;
    }
    // A new, empty file is given its tables. Looked at again under the
    // write lock: another process may be making the same index right now.
    switch (createSchema()) {
    case SchemaState::Ours:
        return;
    case SchemaState::Busy:
        m_error = QStringLiteral("the index is held by another program: try again later");
        return;
    case SchemaState::NotOurs:
        rebuild();
        return;
    }
}

bool LibraryIndex::isEmpty() const
{
    // A query that fails counts as not empty. An unreadable file is thus never given tables;
    // createSchema reports it as NotOurs and it is replaced.
    QSqlQuery query(QSqlDatabase::database(m_connection));
    return query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && query.next() &&
           query.value(0).toInt() == 0;
}

LibraryIndex::~LibraryIndex()
{
    {
        // The inner block ends the life of this handle before removeDatabase, which needs every
        // handle to the connection gone. The false keeps Qt from opening the database just to
        // close it.
        QSqlDatabase database = QSqlDatabase::database(m_connection, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QString LibraryIndex::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/plimsy/library.sqlite");
}

bool LibraryIndex::looksLikeSong(const QString &fileName)
{
    static const QStringList suffixes{"plx", "cho", "chordpro", "chopro", "crd", "pro", "txt"};
    // Only the part after the last dot counts, in any case: "Song.v2.TXT" is taken, "song.txt.bak"
    // is not.
    return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}

bool LibraryIndex::open()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        m_error = QStringLiteral("the SQLite driver of Qt is not installed (libqt6sql6-sqlite)");
        return false;
    }
    // SQLite makes a missing file but not a missing folder, so the folder has to be there before
    // the database is opened.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const QFileInfo file(m_path);
    // A file that does not exist yet is not read-only: it is about to be made.
    m_readOnly = file.exists() && !file.isWritable();
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (m_readOnly) {
        // Read as it is, never written: searched, not brought up to date
        // (nor made anew when it cannot be read).
        database.setDatabaseName(
            QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?immutable=1"));
        // Without the URI option SQLite would take the whole "file:" address, "?immutable=1"
        // included, for a plain file name.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    } else {
        database.setDatabaseName(m_path);
        // Another window indexing at the same moment: wait for it a while.
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=60000"));
    }
    if (!database.open()) {
        m_error = database.lastError().text();
        return false;
    }
    // With write-ahead logging, searches in one process go on while another is indexing. It also
    // puts "-wal" and "-shm" files beside the index, which rebuild has to remove with it.
    if (!m_readOnly)
        QSqlQuery(database).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    return true;
}

bool LibraryIndex::hasOurSchema() const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (!query.exec(QStringLiteral("SELECT value FROM meta WHERE name = 'format'")) ||
        !query.next() || query.value(0).toString() != formatName)
        return false;
    // Every table there, readable.
    QSqlQuery songs(QSqlDatabase::database(m_connection));
    // The counts are not used; they only make SQLite touch each table, so that a missing or
    // unreadable one shows up here and not in a later search.
    return songs.exec(QStringLiteral("SELECT count(*) FROM songs")) &&
           songs.exec(QStringLiteral("SELECT count(*) FROM song_text")) &&
           songs.exec(QStringLiteral("SELECT count(*) FROM folders"));
}

void LibraryIndex::rebuild()
{
    // Not ours or damaged: the file goes (the songs are the truth), and
    // the index is made anew, empty; its folders are gone with it.
    {
        QSqlDatabase database = QSqlDatabase::database(m_connection, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    // The side files belong to the old database and must not be left for the new one to find.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(m_path + suffix);
    m_rebuilt = true;
    // The new connection gets a new name, and the methods look the connection up by m_connection
    // at each call, so they all reach the new file from here on.
    m_connection = QStringLiteral("library-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A failed open has already put its own reason in m_error. Here Busy counts as a failure too,
    // since there is no second try.
    if (open() && createSchema() != SchemaState::Ours)
        m_error = QStringLiteral("the index could not be made: ") +
                  QSqlDatabase::database(m_connection).lastError().text();
}

LibraryIndex::SchemaState LibraryIndex::createSchema()
{
    QSqlDatabase database = QSqlDatabase::database(m_connection);
    QSqlQuery query(database);
    // Written at once or not at all; a second maker waits its turn.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        const QString code = query.lastError().nativeErrorCode();
        // 5 and 6 are SQLite's codes for busy and locked. They must be told apart from other
        // errors, because NotOurs makes the constructor delete the file, and an index that is
        // merely in use has to survive.
        return code == u"5" || code == u"6" ? SchemaState::Busy : SchemaState::NotOurs;
    }
    const auto abandon = [&query] {
        query.exec(QStringLiteral("ROLLBACK"));
        return SchemaState::NotOurs;
    };
    // Another process may have made the tables between the constructor's first look and this lock.
    // Nothing is left to write then, and the commit only gives the lock back.
    if (hasOurSchema())
        return query.exec(QStringLiteral("COMMIT")) ? SchemaState::Ours : abandon();
    // Tables are there but they are not ours: nothing is added to them.
    if (!isEmpty())
        return abandon();
    for (const char *statement : schema) {
        if (!query.exec(QString::fromLatin1(statement)))
            return abandon();
    }
    query.prepare(QStringLiteral("INSERT INTO meta (name, value) VALUES ('format', ?)"));
    query.addBindValue(formatName);
    if (!query.exec() || !query.exec(QStringLiteral("COMMIT")))
        return abandon();
    return SchemaState::Ours;
}

QStringList LibraryIndex::folders() const
{
    QStringList found;
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (query.exec(QStringLiteral("SELECT path FROM folders ORDER BY path"))) {
        while (query.next())
            found.append(query.value(0).toString());
    }
    return found;
}

LibraryUpdate LibraryIndex::addFolders(const QStringList &folders,
                                       const std::function<void(int)> &progress,
                                       const std::atomic_bool *cancel)
{
    if (m_readOnly || !m_error.isEmpty())
        return update(); // says why nothing can be added
    LibraryUpdate result;
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // Adding a folder that is already listed is no error; its row stays and the update runs as
    // usual.
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO folders (path) VALUES (?)"));
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        if (!info.isDir()) {
            result.problems.append({folder, QStringLiteral("not a folder")});
            continue;
        }
        // The path is the table's key, so it is brought to one form first: "/music/" and
        // "/music/pop/.." are both stored as "/music". removeFolder does the same to find the row
        // again.
        query.addBindValue(QDir::cleanPath(info.absoluteFilePath()));
        if (!query.exec()) {
            result.error = query.lastError().text();
            return result;
        }
    }
    // The folders were stored outside update's transaction, so they stay listed when the update is
    // cancelled or fails, and a later update reads them.
    LibraryUpdate updated = update(progress, cancel);
    updated.problems = result.problems + updated.problems;
    return updated;
}

LibraryUpdate LibraryIndex::removeFolder(const QString &folder)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("DELETE FROM folders WHERE path = ?"));
    query.addBindValue(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    query.exec();
    // The songs are not deleted here. The update no longer walks the folder, so it drops the songs
    // it does not meet, but keeps those that lie below another listed folder.
    return update();
}

LibraryUpdate LibraryIndex::update(const std::function<void(int)> &progress,
                                   const std::atomic_bool *cancel)
{
    LibraryUpdate result;
    if (!m_error.isEmpty()) {
        result.error = m_error;
        return result;
    }
    if (m_readOnly) {
        result.error = QStringLiteral("the index (%1) is read-only: it is searched as it is, "
                                      "not brought up to date")
                           .arg(m_path);
        return result;
    }
    QSqlDatabase database = QSqlDatabase::database(m_connection);
    struct Known
    {
        qint64 id, modified, size;
    };
    // What the index held at the start, by path. It is not altered during the walk, so it also
    // tells a new song from a changed one after the old row has been deleted.
    QHash<QString, Known> known;
    const auto readKnown = [&] {
        known.clear();
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT path, id, modified, size FROM songs")))
            return false;
        while (query.next())
            known.insert(query.value(0).toString(),
                         {query.value(1).toLongLong(), query.value(2).toLongLong(),
                          query.value(3).toLongLong()});
        return true;
    };
    // The write lock first (another process indexing is waited for), then
    // what the index holds now, inside the same transaction: two updates
    // at once follow one another instead of one failing.
    QSqlQuery begin(database);
    const bool locked = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Kept now, since the next statement run on begin replaces its last error.
    const QString lockError = begin.lastError().nativeErrorCode();
    // A busy index is left alone; going on from here would rebuild it while another process is
    // using it.
    if (!locked && (lockError == u"5" || lockError == u"6")) {
        result.error = QStringLiteral("the index is held by another program: try again later");
        return result;
    }
    if (!locked || !readKnown()) {
        // Damaged since it was opened: made anew, then filled again.
        if (locked)
            begin.exec(QStringLiteral("ROLLBACK"));
        // The folder list has to be read before rebuild deletes the file. If it can no longer be
        // read it comes back empty, and the new index stays empty too.
        const QStringList kept = folders();
        rebuild();
        if (!m_error.isEmpty()) {
            result.error = m_error;
            return result;
        }
        return kept.isEmpty() ? result : addFolders(kept, progress, cancel);
    }
    // The statements are prepared once and run for each file. Values are bound by position, so
    // every run has to bind all of them in the order of the columns named here.
    QSqlQuery insertSong(database);
    insertSong.prepare(QStringLiteral(
        "INSERT INTO songs (path, modified, size, title, artist, key, capo, bpm, time, tags, "
        "first_line) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery insertText(database);
    insertText.prepare(QStringLiteral("INSERT INTO song_text (rowid, title, artist, lyrics, tags, "
                                      "key) VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery deleteSong(database);
    deleteSong.prepare(QStringLiteral("DELETE FROM songs WHERE id = ?"));
    QSqlQuery deleteText(database);
    deleteText.prepare(QStringLiteral("DELETE FROM song_text WHERE rowid = ?"));
    // Both rows of a song go together: a row left in song_text would have no song to join with.
    const auto forget = [&](qint64 id) {
        deleteSong.addBindValue(id);
        deleteText.addBindValue(id);
        return deleteSong.exec() && deleteText.exec();
    };

    // Paths met in this run. With both "/music" and "/music/pop" listed, a file in the second is
    // walked twice but handled once.
    QSet<QString> seen;
    int filesSeen = 0;
    bool writeFailed = false;
    for (const QString &folder : folders()) {
        // The songs of a missing folder are not met, so the last loop drops them. The folder
        // itself stays listed, and its songs are read again once it is back.
        if (!QFileInfo(folder).isDir()) {
            result.problems.append({folder, QStringLiteral("the folder is gone")});
            continue;
        }
        // Links to folders are not followed (a link may loop back). FIFOs,
        // sockets, devices and broken links are listed to be named, never
        // opened.
        QDirIterator files(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (files.hasNext() && !writeFailed) {
            const QString path = QDir::cleanPath(files.next());
            // Counts all files, not only songs, across all folders. With 600 files, progress is
            // called at 256 and 512, and cancel is looked at just then.
            if (++filesSeen % 256 == 0) {
                if (progress)
                    progress(filesSeen);
                if (cancel && cancel->load()) {
                    result.cancelled = true;
                    // Cancelling undoes the whole run, so the index is again what it was before
                    // the update.
                    begin.exec(QStringLiteral("ROLLBACK"));
                    return result;
                }
            }
            if (!looksLikeSong(path) || seen.contains(path))
                continue;
            const QFileInfo info = files.fileInfo();
            if (!info.isFile()) {
                result.problems.append(
                    {path, info.isSymLink() && !info.exists()
                               ? QStringLiteral("a link to nothing")
                               : QStringLiteral("not a file (a pipe, socket or device)")});
                continue;
            }
            if (!info.isReadable()) {
                result.problems.append({path, QStringLiteral("cannot be read")});
                continue;
            }
            // Files turned away above are not entered, so a song that has become unreadable is
            // dropped from the index at the end.
            seen.insert(path);
            const qint64 modified = info.lastModified().toMSecsSinceEpoch();
            const qint64 size = info.size();
            const auto it = known.constFind(path);
            // Compared for equality, not for newer: a file put back from a backup with an older
            // time is read again too.
            if (it != known.cend() && it->modified == modified && it->size == size) {
                ++result.unchanged;
                continue;
            }
            // The size is checked before the file is opened, so that an oversized one is never
            // loaded into memory. One of exactly maxInputFileBytes is still read.
            const ReadSong read = size > maxInputFileBytes
                                      ? ReadSong{std::nullopt, QStringLiteral("too large")}
                                      : readLibrarySong(path);
            // The old rows go first, because path is unique and the insert below would fail beside
            // them. They go even when the file could not be read, so that no outdated song stays
            // behind.
            if (it != known.cend() && !forget(it->id)) {
                writeFailed = true;
                break;
            }
            if (!read.song) {
                if (!read.problem.isEmpty())
                    result.problems.append({path, read.problem});
                // The path is already in seen, so the last loop neither deletes nor counts it a
                // second time. Having no row now, the file is tried again at the next update.
                if (it != known.cend())
                    ++result.removed;
                continue;
            }
            const Song &song = *read.song;
            // One tag per line is the form that search relies on, both to match a whole tag and to
            // split the list again.
            const QString tags = song.tags.join(u'\n');
            const QString key = song.key ? song.key->name() : QString();
            for (const QVariant &value :
                 {QVariant(path), QVariant(modified), QVariant(size), QVariant(song.title),
                  QVariant(song.artist), QVariant(key), QVariant(song.capo), QVariant(song.bpm),
                  QVariant(song.time), QVariant(tags), QVariant(firstLineOf(song))})
                insertSong.addBindValue(value);
            if (!insertSong.exec()) {
                writeFailed = true;
                break;
            }
            // The new id becomes the rowid in song_text, which is what pairs the two rows.
            const qint64 id = insertSong.lastInsertId().toLongLong();
            for (const QVariant &value : {QVariant(id), QVariant(song.title), QVariant(song.artist),
                                          QVariant(lyricsOf(song)), QVariant(tags), QVariant(key)})
                insertText.addBindValue(value);
            if (!insertText.exec()) {
                writeFailed = true;
                break;
            }
            ++(it == known.cend() ? result.added : result.changed);
        }
    }
    // Songs whose files are gone (or whose folder was taken out).
    for (auto it = known.cbegin(); it != known.cend() && !writeFailed; ++it) {
        if (seen.contains(it.key()))
            continue;
        if (!forget(it->id))
            writeFailed = true;
        else
            ++result.removed;
    }
    if (writeFailed || !begin.exec(QStringLiteral("COMMIT"))) {
        // The message is put together before the rollback, which would replace the last error of
        // begin.
        result.error = QStringLiteral("the index could not be written: ") +
                       (insertSong.lastError().isValid()   ? insertSong.lastError().text()
                        : insertText.lastError().isValid() ? insertText.lastError().text()
                                                           : begin.lastError().text());
        begin.exec(QStringLiteral("ROLLBACK"));
        // Nothing was kept, so nothing may be reported as done.
        result.added = result.changed = result.removed = 0;
    }
    return result;
}

int LibraryIndex::songCount() const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (query.exec(QStringLiteral("SELECT count(*) FROM songs")) && query.next())
        return query.value(0).toInt();
    return 0;
}

QList<LibrarySong> LibraryIndex::search(const LibraryQuery &query, int limit) const
{
    QList<LibrarySong> found;
    const QString match = query.matchExpression();
    QString sql = QStringLiteral("SELECT s.path, s.title, s.artist, s.key, s.capo, s.bpm, "
                                 "s.time, s.tags, s.first_line FROM songs s");
    QStringList conditions;
    if (!match.isEmpty()) {
        sql += QStringLiteral(" JOIN song_text ON song_text.rowid = s.id");
        conditions.append(QStringLiteral("song_text MATCH ?"));
    }
    // Each condition adds its placeholder in a fixed order: words, key, tags, limit. The binding
    // below must follow the same order.
    if (!query.key.isEmpty())
        conditions.append(QStringLiteral("s.key = ? COLLATE NOCASE"));
    // Line breaks around both sides make only whole tags match. "Rock" and "Slow" become
    // "\nrock\nslow\n", which holds "\nslow\n" but not "\nlow\n". Only the stored side is lowered,
    // so the query's tags must come in lower case.
    for (qsizetype i = 0; i < query.tags.size(); ++i)
        conditions.append(QStringLiteral(
            "instr(char(10) || lower(s.tags) || char(10), char(10) || ? || char(10)) > 0"));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // The rank of FTS5 is lower for a better match, so ascending order puts the best first. It
    // exists only when song_text is joined, hence the other order for a query without words.
    sql += match.isEmpty() ? QStringLiteral(" ORDER BY s.title COLLATE NOCASE, s.path")
                           : QStringLiteral(" ORDER BY song_text.rank, s.title COLLATE NOCASE");
    sql += QStringLiteral(" LIMIT ?");
    QSqlQuery select(QSqlDatabase::database(m_connection));
    select.setForwardOnly(true);
    if (!select.prepare(sql))
        return found;
    if (!match.isEmpty())
        select.addBindValue(match);
    if (!query.key.isEmpty())
        select.addBindValue(query.key);
    for (const QString &tag : query.tags)
        select.addBindValue(tag);
    select.addBindValue(limit);
    if (!select.exec())
        return found;
    while (select.next()) {
        LibrarySong song;
        song.path = select.value(0).toString();
        song.title = select.value(1).toString();
        song.artist = select.value(2).toString();
        song.key = select.value(3).toString();
        song.capo = select.value(4).toInt();
        song.bpm = select.value(5).toInt();
        song.time = select.value(6).toString();
        const QString tags = select.value(7).toString();
        // Splitting an empty string would give a list with one empty tag instead of no tags.
        song.tags = tags.isEmpty() ? QStringList() : tags.split(u'\n');
        song.firstLine = select.value(8).toString();
        found.append(song);
    }
    return found;
}

} // namespace plimsy
