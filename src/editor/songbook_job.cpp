/*
 * Makes a songbook, or just counts its pages, in one run: read the files, lay them out, gather
 * what went wrong, then save. The caller follows through the atomics in the progress object, whose
 * cancel flag is handed to the reading and the building. Every way out returns the same result
 * struct, with either `cancelled` or `failure` set when the run ended early.
 */
#include "songbook_job.h"

#include "book/songbook_sources.h"
#include "io/file_access.h"
#include "sheet/chord_sheet_error.h"

namespace plimsy {

SongbookJobResult runSongbookJob(const SongbookJob &job, SongbookJobProgress &progress)
{
    SongbookJobResult result;
    const auto report = [&progress](SongbookJobProgress::Step step, int done, int total) {
        // Three separate stores, so a reader on another thread can meet a new step with the old
        // `done`.
        progress.step = step;
        progress.total = total;
        progress.done = done;
    };
    report(SongbookJobProgress::Step::Reading, 0, int(job.files.size()));
    SongbookSources sources = readSongbookSources(
        job.files,
        [&](int done, int total) { report(SongbookJobProgress::Step::Reading, done, total); },
        &progress.cancel);
    if (sources.cancelled) {
        result.cancelled = true;
        return result;
    }
    // Noted now, because the songs are moved into the builder further down.
    for (const SongbookSong &song : std::as_const(sources.songs))
        result.found.append({song.source, song.song.title, song.song.artist, {}});
    // Unread files follow all the songs, so `found` is not in book order and has to be matched by
    // file.
    for (const auto &[file, reason] : std::as_const(sources.problems))
        result.found.append({file, {}, {}, reason});
    result.problems = sources.problems;

    const SongbookBuilder builder(SheetFont::load(job.options.typeface), job.options);
    const auto building = [&](SongbookBuilder::Step step, int done, int total) {
        report(step == SongbookBuilder::Step::LayingOut ? SongbookJobProgress::Step::LayingOut
                                                        : SongbookJobProgress::Step::Writing,
               done, total);
    };
    Songbook book;
    try {
        book = job.output.isEmpty()
                   ? builder.count(std::move(sources.songs), building, &progress.cancel)
                   : builder.build(std::move(sources.songs), building, &progress.cancel);
    } catch (const ChordSheetError &error) {
        result.failure = QStringLiteral("The songbook could not be made: %1")
                             .arg(QString::fromUtf8(error.what()));
        return result;
    }
    if (book.cancelled) {
        result.cancelled = true;
        return result;
    }
    for (const auto &problem : std::as_const(book.problems)) {
        result.problems.append(problem);
        // A song that was read can still be refused by the builder; its entry keeps the title and
        // gains the reason.
        for (SongbookFileFound &found : result.found) {
            if (found.file == problem.first)
                found.problem = problem.second;
        }
    }
    result.pageCount = book.pageCount;
    result.songCount = int(book.songs.size());
    // A count ends before the test for an empty book, so no readable songs means zero pages there,
    // not a failure.
    if (job.output.isEmpty())
        return result;
    if (book.songs.isEmpty()) {
        result.failure = QStringLiteral("No song could be read; no songbook was written.");
        return result;
    }
    // The cancel flag is not looked at again: a wish to stop that comes during the saving changes
    // nothing.
    report(SongbookJobProgress::Step::Saving, 0, 1);
    result.failure = writeFileAtomically(job.output, book.pdf);
    return result;
}

} // namespace plimsy
