#pragma once

#include "book/songbook_builder.h"
#include "songbook_job.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace plimsy {

// One file of a book being put together, with what reading it found.
struct SongbookEntry
{
    QString file;
    QString title; // empty until read (or when the song has none)
    QString artist;
    QString problem; // why it is left out of the book, once known
    bool read = false;
    QString identity; // the file however it was named (see fileIdentity)
};

// The songs of a book in their order: added as files or whole folders,
// removed, moved by hand or sorted.
class SongbookList : public QObject
{
    Q_OBJECT

public:
    const QList<SongbookEntry> &entries() const { return m_entries; }
    QStringList files() const;

    // Adds the files not in the list yet, at its end; answers how many.
    int add(const QStringList &files);
    // Files, and folders for the songs they hold, as dropped on the list.
    int addFilesAndFolders(const QStringList &paths);
    // The files under `folder` that a book takes (song files, ChordPro
    // files, charts), by name, folders below included.
    static QStringList songFilesIn(const QString &folder);

    void remove(QList<int> rows);
    // The entry at `from` put at `to` (both rows of the list as it is).
    void move(int from, int to);
    // The entries in the order of `files` (the same files, rearranged by
    // dragging); anything else is ignored.
    void arrange(const QStringList &files);
    // By title, or by artist and then title, as a book files them (a file
    // not read yet by its name).
    void sortBy(SongbookOptions::Sort sort);
    // What reading the files found; the order is kept.
    void learn(const QList<SongbookFileFound> &found);

    // The name the list shows for an entry: its title once read, else the
    // file's name.
    static QString shownName(const SongbookEntry &entry);

signals:
    // Files added, removed or moved: the book's pages change.
    void changed();
    // Titles, artists or problems learned.
    void learned();

private:
    QList<SongbookEntry> m_entries;
};

} // namespace plimsy
