#pragma once

#include "library_query.h"
#include "library_song.h"

#include <atomic>
#include <functional>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace plimsy {

// What an update of the index found and did.
struct LibraryUpdate
{
    int added = 0;
    int changed = 0;
    int removed = 0;
    int unchanged = 0;
    // Files that look like songs but could not be read, and folders that
    // could not be walked, each with its reason.
    QList<QPair<QString, QString>> problems;
    // The index itself could not be written (read-only, a full disk): why.
    QString error;
    bool cancelled = false;
    // The index file was damaged or foreign and was made anew (empty).
    bool rebuilt = false;
};

// The song library's index: the songs of the folders the user added (song
// files, ChordPro files and chord charts, the folders below included),
// each with what the library lists and a full-text index of its words, in
// one SQLite database (FTS5). The song files stay the truth: the index is
// brought up to date from their times and sizes, and an index file that is
// damaged or not ours is made anew, never trusted. Several processes may
// use one index at once.
class LibraryIndex
{
public:
    // Opens (or makes) the index at `path`.
    explicit LibraryIndex(const QString &path);
    ~LibraryIndex();
    LibraryIndex(const LibraryIndex &) = delete;
    LibraryIndex &operator=(const LibraryIndex &) = delete;

    // The user's own index, shared by the app and the tool.
    static QString defaultPath();
    // The file names the library reads as songs.
    static bool looksLikeSong(const QString &fileName);

    // Empty when the index could be opened (or made anew), else why not.
    const QString &error() const { return m_error; }
    // The index file was damaged or foreign and was made anew.
    bool wasRebuilt() const { return m_rebuilt; }
    // The index file may not be written: it is searched as it is.
    bool isReadOnly() const { return m_readOnly; }

    QStringList folders() const;
    // Adds folders (kept by their absolute paths) and brings the index up
    // to date.
    LibraryUpdate addFolders(const QStringList &folders,
                             const std::function<void(int)> &progress = {},
                             const std::atomic_bool *cancel = nullptr);
    LibraryUpdate removeFolder(const QString &folder);
    // Reads every song whose file is new or changed (time or size) and
    // drops those that are gone; `progress(files seen)` now and then.
    LibraryUpdate update(const std::function<void(int)> &progress = {},
                         const std::atomic_bool *cancel = nullptr);

    int songCount() const;
    // The songs the query asks for, best matches first when it has words,
    // else by title; at most `limit`.
    QList<LibrarySong> search(const LibraryQuery &query, int limit = 500) const;
    QList<LibrarySong> search(const QString &text, int limit = 500) const
    {
        return search(LibraryQuery::parse(text), limit);
    }

private:
    bool open();
    bool hasOurSchema() const;
    // No tables at all: a file just made.
    bool isEmpty() const;
    enum class SchemaState { Ours, NotOurs, Busy };
    // The index's tables made in an empty file (or found made).
    SchemaState createSchema();
    void rebuild();

    QString m_path;
    QString m_connection;
    QString m_error;
    bool m_rebuilt = false;
    bool m_readOnly = false;
};

} // namespace plimsy
