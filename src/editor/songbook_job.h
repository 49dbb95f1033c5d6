#pragma once

#include "book/songbook_builder.h"

#include <atomic>
#include <QList>
#include <QString>
#include <QStringList>

namespace plimsy {

// One making of a book, or only the count of its pages.
struct SongbookJob
{
    QStringList files; // in book order
    SongbookOptions options;
    QString output; // where the book is written; empty: only count its pages
};

// Shared by the thread that runs a job and the one that shows it: how far
// it is, and the user's wish to stop it.
struct SongbookJobProgress
{
    enum class Step { Reading, LayingOut, Writing, Saving };
    std::atomic<Step> step = Step::Reading;
    std::atomic_int done = 0;
    std::atomic_int total = 0;
    std::atomic_bool cancel = false;
};

// What a file turned out to be, for the list of songs.
struct SongbookFileFound
{
    QString file;
    QString title;
    QString artist;
    QString problem; // empty when it was read
};

struct SongbookJobResult
{
    bool cancelled = false;
    int pageCount = 0;
    int songCount = 0;
    QList<SongbookFileFound> found;
    // Files left out, each with its reason.
    QList<QPair<QString, QString>> problems;
    // The book could not be made or written (one sentence); nothing written.
    QString failure;
};

// Reads the files, lays the book out and, when it has an output, writes it
// there atomically. May run on any thread.
SongbookJobResult runSongbookJob(const SongbookJob &job, SongbookJobProgress &progress);

} // namespace plimsy
