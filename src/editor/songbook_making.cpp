/*
 * Runs the making of a songbook around a list and its options: each change to either sets a timer,
 * the timer starts a page count in the background, and make() starts the job that writes the book.
 * m_counting and m_making hold the progress of the current jobs and also serve as their identity,
 * since a finished job whose progress is no longer held there is ignored. Setting `cancel` asks a
 * job to stop, while resetting the pointer disowns its result. An empty m_pageCount means that the
 * number is not known yet.
 */
#include "songbook_making.h"

#include "book/songbook_sources.h"
#include "io/file_identity.h"
#include "io/title_file_names.h"
#include "theory/chord_degrees.h"
#include "theory/instrument.h"
#include "theory/keyboard_voicing.h"

#include <QFileInfo>
#include <QLocale>
#include <QPointer>

namespace plimsy {

SongbookMaking::SongbookMaking(SongbookList &list, SongbookJobs &jobs, TimerFactory &timers,
                               FileDialogs &dialogs, PreferencesStore &preferences, QObject *parent)
    : QObject(parent), m_list(list), m_jobs(jobs), m_dialogs(dialogs), m_preferences(preferences),
      m_countTimer(timers.createTimer([this] { startCount(); }))
{
    // The list's order is the book's order.
    m_options.sort = SongbookOptions::Sort::None;
    // The last book's options.
    const auto flag = [this](const char *key, bool fallback) {
        // A preference never stored gives no value, and the fallback stands in.
        return m_preferences.boolValue(QString::fromLatin1(key)).value_or(fallback);
    };
    m_options.title = m_preferences.textValue(QStringLiteral("songbook_title")).value_or(QString());
    m_options.author =
        m_preferences.textValue(QStringLiteral("songbook_author")).value_or(QString());
    m_options.contents = flag("songbook_contents", true);
    m_options.indexFirstLines = flag("songbook_index_first_lines", false);
    m_options.indexArtists = flag("songbook_index_artists", false);
    m_options.startOnRightPage = flag("songbook_right_pages", false);
    m_options.twoPageSpread = flag("songbook_two_page_spread", false);
    const QString diagrams =
        m_preferences.textValue(QStringLiteral("songbook_diagrams")).value_or(QString());
    // A stored word that is neither of these is passed over, and the option keeps its default.
    if (diagrams == u"none" || isDiagramInstrument(diagrams))
        m_options.diagrams = diagrams;
    const QString chords =
        m_preferences.textValue(QStringLiteral("songbook_chords")).value_or(QString());
    m_options.chordNames = chordNamesNamed(chords).value_or(ChordNames::Letters);
    // One stored word carries two options: setOptions() writes "sounding" in place of the kind of
    // chord names, so any other word means soundingChords is off.
    m_options.soundingChords = chords == u"sounding";
    m_options.part =
        SheetPart::named(
            m_preferences.textValue(QStringLiteral("songbook_part")).value_or(QString()))
            .value_or(SheetPart{});
    const QString style =
        m_preferences.textValue(QStringLiteral("songbook_chord_style")).value_or(QString());
    // chordStyle has a third state, unset, which setOptions() stores as an empty text. Neither
    // word matches then, and it stays unset.
    if (style == u"chips" || style == u"plain")
        m_options.chordStyle = style == u"plain" ? ChordStyle::Plain : ChordStyle::Chips;
    m_options.typeface =
        sheetTypefaceFromName(
            m_preferences.textValue(QStringLiteral("songbook_font")).value_or(QString()))
            .value_or(SheetTypeface::Mono);
    connect(&m_list, &SongbookList::changed, this, &SongbookMaking::scheduleCount);
}

SongbookMaking::~SongbookMaking()
{
    // Jobs still running stop soon; their results are dropped.
    if (m_counting)
        m_counting->cancel = true;
    if (m_making)
        m_making->cancel = true;
}

void SongbookMaking::setOptions(const SongbookOptions &options)
{
    m_options = options;
    // Whatever sort the caller's options carry is dropped, or the builder could file the songs in
    // another order than the list shows.
    m_options.sort = SongbookOptions::Sort::None;
    m_preferences.setText(QStringLiteral("songbook_title"), m_options.title);
    m_preferences.setText(QStringLiteral("songbook_author"), m_options.author);
    m_preferences.setBool(QStringLiteral("songbook_contents"), m_options.contents);
    m_preferences.setBool(QStringLiteral("songbook_index_first_lines"), m_options.indexFirstLines);
    m_preferences.setBool(QStringLiteral("songbook_index_artists"), m_options.indexArtists);
    m_preferences.setBool(QStringLiteral("songbook_right_pages"), m_options.startOnRightPage);
    m_preferences.setBool(QStringLiteral("songbook_two_page_spread"), m_options.twoPageSpread);
    m_preferences.setText(QStringLiteral("songbook_diagrams"), m_options.diagrams);
    // Indexed by the value of ChordNames, so the words have to stand in the order of that enum,
    // and a new value there needs a word here.
    static const QString chordNames[] = {QStringLiteral("letters"), QStringLiteral("numbers"),
                                         QStringLiteral("roman")};
    m_preferences.setText(QStringLiteral("songbook_chords"),
                          m_options.soundingChords ? QStringLiteral("sounding")
                                                   : chordNames[int(m_options.chordNames)]);
    m_preferences.setText(QStringLiteral("songbook_part"), m_options.part.name());
    m_preferences.setText(QStringLiteral("songbook_chord_style"),
                          !m_options.chordStyle                        ? QString()
                          : *m_options.chordStyle == ChordStyle::Plain ? QStringLiteral("plain")
                                                                       : QStringLiteral("chips"));
    m_preferences.setText(QStringLiteral("songbook_font"), sheetTypefaceName(m_options.typeface));
    // Counts again even when only the title changed or nothing did; the old and new options are
    // not compared.
    scheduleCount();
}

void SongbookMaking::addFiles()
{
    const QStringList files =
        m_dialogs.openFiles({FileTypeGroup::openableFiles(), FileTypeGroup::songFiles(),
                             FileTypeGroup::chordProFiles(), FileTypeGroup::chordChartFiles()});
    if (files.isEmpty())
        return;
    const int added = m_list.add(files);
    // The shortfall is what the list held already, or what was picked twice: five files with three
    // added tells of two.
    if (added < files.size())
        emit told(files.size() - added == 1
                      ? QStringLiteral("One of the songs is in the book already.")
                      : QStringLiteral("%1 of the songs are in the book already.")
                            .arg(files.size() - added),
                  false);
}

void SongbookMaking::addFolder()
{
    const std::optional<QString> folder = m_dialogs.openFolder();
    if (!folder)
        return;
    const QStringList files = SongbookList::songFilesIn(*folder);
    // Tested before adding, so that a folder without songs is told apart from one whose songs are
    // all in the book, which passes without a message.
    if (files.isEmpty()) {
        emit told(QStringLiteral("“%1” holds no songs.").arg(QFileInfo(*folder).fileName()), false);
        return;
    }
    m_list.add(files);
}

SongbookJob SongbookMaking::job(const QString &output) const
{
    // A copy of the files and options as they are now: later edits do not reach a job already
    // started, which is why they have to cancel it instead.
    return {m_list.files(), m_options, output};
}

void SongbookMaking::scheduleCount()
{
    // A count under way is of a book that is no more.
    if (m_counting) {
        m_counting->cancel = true;
        // Letting go of the pointer is what drops the result; the flag alone only makes the job
        // end sooner, and it may have finished already.
        m_counting.reset();
    }
    // The old number is wrong from this moment, not from when the new count starts, so it goes
    // before stateChanged() is emitted.
    m_pageCount.reset();
    m_countTimer->start(countDelayMs);
    emit stateChanged();
}

void SongbookMaking::startCount()
{
    // An empty book is known to have no pages, so no job is run for it.
    if (m_list.entries().isEmpty()) {
        m_pageCount = 0;
        m_songCount = 0;
        emit stateChanged();
        return;
    }
    auto progress = std::make_shared<SongbookJobProgress>();
    // Set ahead of the job, so progress() can already say "song 1 of 12" before the first file is
    // read.
    progress->total = int(m_list.entries().size());
    // Held before the job starts, since the callback accepts a result only when it finds its own
    // progress here.
    m_counting = progress;
    emit stateChanged();
    QPointer<SongbookMaking> self(this);
    m_jobs.start(job({}), progress, [self, progress](const SongbookJobResult &result) {
        // If the list changed meanwhile, m_counting is null or belongs to a newer count, and this
        // result describes a book that is no more. The callback's own share keeps the old progress
        // alive, so a newer one can never have the same address.
        if (!self || self->m_counting != progress)
            return;
        self->m_counting.reset();
        if (!result.cancelled) {
            // Taught only by a finished count; a cancelled one may have read just some of the
            // files.
            self->m_list.learn(result.found);
            self->m_pageCount = result.pageCount;
            self->m_songCount = result.songCount;
        }
        emit self->stateChanged();
    });
}

SongbookMaking::Progress SongbookMaking::progress() const
{
    // The making is shown first if both are running, as a change to the list during a making
    // starts a count beside it.
    const std::shared_ptr<SongbookJobProgress> &job = m_making ? m_making : m_counting;
    if (!job)
        return {};
    // Each number is read once, so the text and the returned values agree even while the job moves
    // on.
    const int done = job->done;
    const int total = job->total;
    QString text;
    switch (job->step.load()) {
    case SongbookJobProgress::Step::Reading:
        text = QStringLiteral("Reading song %1 of %2…");
        break;
    case SongbookJobProgress::Step::LayingOut:
        text = QStringLiteral("Laying out song %1 of %2…");
        break;
    case SongbookJobProgress::Step::Writing:
        text = QStringLiteral("Writing song %1 of %2…");
        break;
    case SongbookJobProgress::Step::Saving:
        // Saving has no songs to count, so it is shown as a full bar.
        return {QStringLiteral("Saving…"), 1, 1};
    }
    const QLocale locale;
    // `done` counts finished songs, and the text names the one being worked on: 0 done of 12 reads
    // "song 1 of 12". At 12 done the cap keeps it from reading 13, and a total of 0 still gives
    // song 1.
    return {
        text.arg(locale.toString(std::min(done + 1, std::max(total, 1))), locale.toString(total)),
        done, total};
}

void SongbookMaking::make()
{
    // One making at a time; a second call while one runs does nothing, even after cancel(), until
    // the first has reported back.
    if (m_making || m_list.entries().isEmpty())
        return;
    const QString name = fileNameForTitle(m_options.title, QStringLiteral("Songbook"));
    const std::optional<QString> path =
        m_dialogs.saveFile(FileTypeGroup::pdfFiles(), name + QStringLiteral(".pdf"));
    if (!path)
        return;
    // Never over one of its own songs, whatever link or hard link leads there.
    for (const QString &file : m_list.files()) {
        if (isSameFile(*path, file)) {
            emit told(
                QStringLiteral("“%1” is one of the songs; the songbook needs a file of its own.")
                    .arg(QFileInfo(*path).fileName()),
                true);
            return;
        }
    }
    // The making counts the pages itself: a count under way would only
    // hold it up.
    m_countTimer->cancel();
    if (m_counting) {
        m_counting->cancel = true;
        // m_pageCount is left as it is: a finished count still holds for this book, and an empty
        // one tells the callback below that a count was cut short.
        m_counting.reset();
    }
    auto progress = std::make_shared<SongbookJobProgress>();
    progress->total = int(m_list.entries().size());
    m_making = progress;
    emit stateChanged();
    QPointer<SongbookMaking> self(this);
    const QString output = *path;
    m_jobs.start(job(output), progress, [self, progress, output](const SongbookJobResult &result) {
        if (!self || self->m_making != progress)
            return;
        self->m_making.reset();
        const bool counted = !result.cancelled && result.failure.isEmpty();
        // A failed making still teaches the list, since the titles and problems are collected
        // before the book is built.
        if (!result.cancelled)
            self->m_list.learn(result.found);
        // A making that wrote the book replaces the count. One that was stopped or failed leaves a
        // known number alone: with 40 pages counted before, cancelling keeps the 40.
        if (counted) {
            self->m_pageCount = result.pageCount;
            self->m_songCount = result.songCount;
        } else if (!self->m_pageCount) {
            // The count this making stopped is still owed.
            self->scheduleCount();
        }
        // Emitted once m_making is reset, so whoever hears this or the signals after it may call
        // make() again.
        emit self->stateChanged();
        if (result.cancelled)
            emit self->told(QStringLiteral("The songbook was not made."), false);
        else if (!result.failure.isEmpty())
            emit self->told(result.failure, true);
        else
            emit self->made(output, result.pageCount, result.songCount,
                            int(result.problems.size()));
    });
}

void SongbookMaking::cancel()
{
    // Only asks. Unlike a count, the making keeps its pointer, so progress() goes on showing it
    // and its callback can still tell that no book was made, or that it was finished before the
    // wish arrived.
    if (m_making)
        m_making->cancel = true;
}

} // namespace plimsy
