/*
 * Takes a songbook from chosen files to a finished PDF, using a real list, real song files in a
 * temporary folder, and fakes for dialogs, timers, jobs and preferences. Nothing proceeds by
 * itself: a test queues a dialog answer, calls the making, fires the count timer and runs the
 * pending jobs, then checks the list, the page count, the signals and the disk. A change to the
 * list or options empties the page count at once, and a new one arrives only after both the timer
 * and its job have run. Stopping between those steps is how the tests catch the making while it is
 * counting or writing.
 */
#include "fake_platform.h"
#include "small_disk.h"
#include "songbook_list.h"
#include "songbook_making.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace plimsy;
using namespace plimsy::testing;

namespace {

// Keeps every job until the test runs it (on this thread, as the worker
// would run it) or drops it.
class FakeSongbookJobs : public SongbookJobs
{
public:
    struct Pending
    {
        SongbookJob job;
        // Shared with whoever started the job, so a test can hold on to it and see whether the job
        // was cancelled.
        std::shared_ptr<SongbookJobProgress> progress;
        std::function<void(SongbookJobResult)> onFinished;
    };
    QList<Pending> pending;

    void start(SongbookJob job, std::shared_ptr<SongbookJobProgress> progress,
               std::function<void(SongbookJobResult)> onFinished) override
    {
        // Only queued, so start() returns before onFinished is called and the making can be looked
        // at while busy.
        pending.append({std::move(job), std::move(progress), std::move(onFinished)});
    }
    void runAll()
    {
        // Taken off the list before it runs, and the list is looked at afresh each round, so a job
        // started from within onFinished is run too. Cancelled jobs are not skipped: they run with
        // their flag set and still deliver a result, which the making has to ignore.
        while (!pending.isEmpty()) {
            Pending next = pending.takeFirst();
            next.onFinished(runSongbookJob(next.job, *next.progress));
        }
    }
};

} // namespace

class TestSongbookMaking : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The fakes live as long as the test object and are shared by its tests, so init() has to
    // empty them.
    FakeFileDialogs m_dialogs;
    FakeTimers m_timers;
    FakeSongbookJobs m_jobs;
    FakePreferences m_preferences;
    std::unique_ptr<SongbookList> m_list;
    std::unique_ptr<SongbookMaking> m_making;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Makes missing parent folders first, so names such as "hymns/more/Hymn 11.cho" work, and
    // gives back the full path. The file is closed when the function returns, so it can be read
    // straight away.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path(name);
    }
    QString chordPro(const QString &name, const QString &title, const QString &artist = {}) const
    {
        QByteArray text = "{title: " + title.toUtf8() + "}\n";
        // Without an artist the line is left out altogether, which the sorting by artist in
        // putTogether() relies on.
        if (!artist.isEmpty())
            text += "{artist: " + artist.toUtf8() + "}\n";
        return write(name, text + "[G]Down by the [C]river\n");
    }
    // The count the list's last change asked for, run.
    void count()
    {
        FakeTimer *timer = m_timers.withInterval(SongbookMaking::countDelayMs);
        QVERIFY(timer);
        // A timer that is not running is left alone; jobs already pending are run either way.
        if (timer->active)
            timer->fire();
        m_jobs.runAll();
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (const SongbookEntry &entry : m_list->entries())
            names.append(SongbookList::shownName(entry));
        return names;
    }

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous test's folder with all its files.
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs.answers.clear();
        m_timers.created.clear();
        m_jobs.pending.clear();
        m_list = std::make_unique<SongbookList>();
        // Emptied before the making is built, because it takes its starting options from the
        // preferences when constructed.
        m_preferences.values.clear();
        m_making =
            std::make_unique<SongbookMaking>(*m_list, m_jobs, m_timers, m_dialogs, m_preferences);
    }
    void cleanup()
    {
        // The making was given a reference to the list, so it has to go first.
        m_making.reset();
        m_list.reset();
    }

    // Files and folders in, each once; removed, moved by hand, sorted by
    // title or artist once their titles are known.
    void putTogether()
    {
        const QString a = chordPro(QStringLiteral("a.cho"), QStringLiteral("Wild Mountain Thyme"),
                                   QStringLiteral("Traditional"));
        const QString b = chordPro(QStringLiteral("b.cho"), QStringLiteral("The Banks of Ohio"),
                                   QStringLiteral("Olivia"));
        // One dialog answer carries several paths, parted by newlines. The third is a.cho again,
        // spelled with "/./", so duplicates must be found by the file meant and not by the text of
        // the path.
        m_dialogs.answers.push_back(a + u'\n' + b + u'\n' + m_dir->path() +
                                    QStringLiteral("/./a.cho"));
        QSignalSpy told(m_making.get(), &SongbookMaking::told);
        m_making->addFiles();
        QCOMPARE(m_list->files(), (QStringList{a, b}));
        QCOMPARE(told.value(0).value(0).toString(),
                 QStringLiteral("One of the songs is in the book already."));

        // A folder: the songs in it and below, by name (numbers by value),
        // other files left alone.
        chordPro(QStringLiteral("hymns/Hymn 10.cho"), QStringLiteral("Abide with Me"));
        // Made after Hymn 10 but expected before it: compared as plain text, "10" would come
        // before "9".
        chordPro(QStringLiteral("hymns/Hymn 9.cho"), QStringLiteral("Be Thou My Vision"));
        chordPro(QStringLiteral("hymns/more/Hymn 11.cho"), QStringLiteral("Crown Him"));
        write(QStringLiteral("hymns/cover.jpg"), "\xff\xd8");
        write(QStringLiteral("hymns/notes.odt"), "PK");
        m_dialogs.answers.push_back(path(QStringLiteral("hymns")));
        m_making->addFolder();
        QCOMPARE(shownNames(),
                 (QStringList{"a.cho", "b.cho", "Hymn 9.cho", "Hymn 10.cho", "Hymn 11.cho"}));
        // Its only song came in with the parent folder, so the list stays at five.
        m_dialogs.answers.push_back(path(QStringLiteral("hymns/more")));
        m_making->addFolder();
        QCOMPARE(m_list->entries().size(), 5);
        QDir().mkpath(path(QStringLiteral("empty")));
        m_dialogs.answers.push_back(path(QStringLiteral("empty")));
        m_making->addFolder();
        QCOMPARE(told.last().value(0).toString(), QStringLiteral("“empty” holds no songs."));

        // Reading the songs for the count is also what brings in their titles; until then the file
        // names are shown.
        count();
        QCOMPARE(shownNames(), (QStringList{"Wild Mountain Thyme", "The Banks of Ohio",
                                            "Be Thou My Vision", "Abide with Me", "Crown Him"}));
        // "The Banks of Ohio" lands between "Abide" and "Be Thou", so it is sorted under "Banks",
        // without its article.
        m_list->sortBy(SongbookOptions::Sort::Title);
        QCOMPARE(shownNames(),
                 (QStringList{"Abide with Me", "The Banks of Ohio", "Be Thou My Vision",
                              "Crown Him", "Wild Mountain Thyme"}));
        m_list->sortBy(SongbookOptions::Sort::Artist);
        // The three hymns name no artist and come first, so only positions 3 and 4 are checked:
        // Olivia, then Traditional.
        QCOMPARE(shownNames().mid(3), (QStringList{"The Banks of Ohio", "Wild Mountain Thyme"}));
        QStringList dragged = m_list->files();
        // The first hymn goes to the end, which moves "Wild Mountain Thyme" from position 4 to 3,
        // where the move(3, 0) below picks it up.
        dragged.move(0, 4);
        m_list->arrange(dragged);
        QCOMPARE(m_list->files(), dragged);
        // The length is right, five, but it is one file five times over, so the list must keep its
        // order.
        m_list->arrange(QStringList(dragged.size(), dragged.first())); // not the same files
        QCOMPARE(m_list->files(), dragged);
        m_list->move(3, 0);
        QCOMPARE(shownNames().first(), QStringLiteral("Wild Mountain Thyme"));
        // Of five entries 0 and 4 go; the second 4 counts once and 9 is past the end, which leaves
        // three.
        m_list->remove({0, 4, 4, 9});
        QCOMPARE(m_list->entries().size(), 3);
    }

    // The page count follows the list and the options; a count under way
    // when either changes is cancelled and its answer never shown.
    void pagesCounted()
    {
        const QString a = chordPro(QStringLiteral("a.cho"), QStringLiteral("Amazing Grace"));
        // Cannot be read as a song: it stays in the list with a problem noted, but adds neither to
        // the pages nor to the song count.
        const QString broken = write(QStringLiteral("broken.plx"), "{broken");
        m_list->add({a, broken});
        QVERIFY(!m_making->pageCount());
        count();
        QCOMPARE(m_making->pageCount(), 2); // contents and the song
        QCOMPARE(m_making->songCount(), 1);
        QVERIFY(m_list->entries().at(1).problem.startsWith(QStringLiteral("not a song file")));

        SongbookOptions options = m_making->options();
        options.title = QStringLiteral("Campfire");
        options.indexFirstLines = true;
        m_making->setOptions(options);
        QVERIFY(!m_making->pageCount());
        count();
        // Title page, contents, the song and the index of first lines.
        QCOMPARE(m_making->pageCount(), 4);

        // Counting when the list changes again: the first count is stopped.
        m_timers.withInterval(SongbookMaking::countDelayMs)->fire();
        QVERIFY(m_making->isCounting());
        // The unreadable file is among the two, since it has to be tried before it can be ruled
        // out.
        QCOMPARE(m_making->progress().text, QStringLiteral("Reading song 1 of 2…"));
        const std::shared_ptr<SongbookJobProgress> first = m_jobs.pending.first().progress;
        m_list->add({chordPro(QStringLiteral("b.cho"), QStringLiteral("Banks of Ohio"))});
        QVERIFY(first->cancel);
        QVERIFY(!m_making->pageCount());
        // Runs the cancelled job first and the new one after it. The 5 is the earlier 4 pages plus
        // one for the added song, so it can only come from the new count.
        count();
        QCOMPARE(m_making->pageCount(), 5);
        QVERIFY(!m_making->isCounting());
    }

    // The next book starts with the last one's options; values that are
    // no option are not taken.
    void optionsKept()
    {
        QCOMPARE(m_making->options().contents, true);
        QCOMPARE(m_making->options().diagrams, QString());
        SongbookOptions options = m_making->options();
        options.title = QStringLiteral("Sunday Set");
        options.author = QStringLiteral("The Choir");
        options.contents = false;
        options.indexArtists = true;
        options.twoPageSpread = true;
        options.diagrams = QStringLiteral("ukulele");
        options.chordNames = ChordNames::Roman;
        options.part = *SheetPart::named(u"bb");
        options.chordStyle = ChordStyle::Plain;
        options.typeface = SheetTypeface::Serif;
        // Set here only to show that it is not carried over: the next book starts with no sorting.
        options.sort = SongbookOptions::Sort::Title; // the list's order rules
        m_making->setOptions(options);
        // A list of its own; what the two makings share is the preferences, so the options can
        // only have come through them.
        SongbookList list;
        SongbookMaking next(list, m_jobs, m_timers, m_dialogs, m_preferences);
        QCOMPARE(next.options().title, QStringLiteral("Sunday Set"));
        QCOMPARE(next.options().author, QStringLiteral("The Choir"));
        QCOMPARE(next.options().contents, false);
        QCOMPARE(next.options().indexArtists, true);
        QCOMPARE(next.options().indexFirstLines, false);
        QCOMPARE(next.options().twoPageSpread, true);
        QCOMPARE(next.options().diagrams, QStringLiteral("ukulele"));
        QCOMPARE(next.options().chordNames, ChordNames::Roman);
        QCOMPARE(next.options().sort, SongbookOptions::Sort::None);
        QCOMPARE(next.options().part, *SheetPart::named(u"bb"));
        QCOMPARE(next.options().chordStyle, ChordStyle::Plain);
        QCOMPARE(next.options().typeface, SheetTypeface::Serif);

        // Replaces what setOptions() stored with values that are not accepted. Each must give the
        // default, not the earlier choice: contents was stored as false and comes back true.
        m_preferences.values.insert(QStringLiteral("songbook_diagrams"), QStringLiteral("banjo"));
        m_preferences.values.insert(QStringLiteral("songbook_chords"), QStringLiteral("nashville"));
        m_preferences.values.insert(QStringLiteral("songbook_contents"), QStringLiteral("yes"));
        m_preferences.values.insert(QStringLiteral("songbook_part"), QStringLiteral("tuba"));
        m_preferences.values.insert(QStringLiteral("songbook_chord_style"), QStringLiteral("bold"));
        m_preferences.values.insert(QStringLiteral("songbook_font"), QStringLiteral("comic"));
        SongbookMaking odd(list, m_jobs, m_timers, m_dialogs, m_preferences);
        QCOMPARE(odd.options().part, SheetPart{});
        QCOMPARE(odd.options().chordStyle, std::nullopt);
        QCOMPARE(odd.options().typeface, SheetTypeface::Mono);
        QCOMPARE(odd.options().diagrams, QString());
        QCOMPARE(odd.options().chordNames, ChordNames::Letters);
        QCOMPARE(odd.options().contents, true);
    }

    // Made where the user says, with the problems told; cancelled, over one
    // of its songs or onto a full disk: nothing written.
    void made()
    {
        const QString a = chordPro(QStringLiteral("a.cho"), QStringLiteral("Amazing Grace"));
        const QString gone = chordPro(QStringLiteral("gone.cho"), QStringLiteral("Gone"));
        m_list->add({a, gone});
        count();
        // The count has already read it without trouble, so the loss only shows when the making
        // job reads it again.
        QFile::remove(gone); // it disappears before the book is made
        QSignalSpy made(m_making.get(), &SongbookMaking::made);
        QSignalSpy told(m_making.get(), &SongbookMaking::told);
        SongbookOptions options = m_making->options();
        options.title = QStringLiteral("AC/DC: Live");
        m_making->setOptions(options);

        m_dialogs.answers.push_back(path(QStringLiteral("book.pdf")));
        m_making->make();
        // The suggested name comes from the title, with the slash and the colon each turned into a
        // hyphen.
        QCOMPARE(m_dialogs.suggestedNames.last(), QStringLiteral("AC-DC- Live.pdf"));
        QVERIFY(m_making->isMaking());
        m_jobs.runAll();
        QVERIFY(!m_making->isMaking());
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.at(0).value(0).toString(), path(QStringLiteral("book.pdf")));
        QCOMPARE(made.at(0).value(1).toInt(), 3); // title page, contents, one song
        // The missing song does not stop the book: it is reported with the signal and noted on its
        // entry, and the rest is written.
        QCOMPARE(made.at(0).value(3).toInt(), 1);
        QVERIFY(!m_list->entries().at(1).problem.isEmpty());
        QFile book(path(QStringLiteral("book.pdf")));
        QVERIFY(book.open(QIODevice::ReadOnly));
        QVERIFY(book.readAll().startsWith("%PDF"));

        // Cancelled while it is made: nothing written. A count under way
        // gives way to the making, and is made good after a cancel.
        m_list->remove({1});
        m_timers.withInterval(SongbookMaking::countDelayMs)->fire();
        QVERIFY(m_making->isCounting());
        const std::shared_ptr<SongbookJobProgress> counting = m_jobs.pending.first().progress;
        m_dialogs.answers.push_back(path(QStringLiteral("cancelled.pdf")));
        m_making->make();
        QVERIFY(counting->cancel);
        QVERIFY(!m_making->isCounting());
        m_making->cancel();
        // Both the given-up count and the cancelled making are still pending and run here; neither
        // may leave a page count or a file behind.
        m_jobs.runAll();
        QCOMPARE(told.last().value(0).toString(), QStringLiteral("The songbook was not made."));
        QVERIFY(!QFile::exists(path(QStringLiteral("cancelled.pdf"))));
        QVERIFY(!m_making->pageCount());
        // Works only because cancelling set the count going again. The 3 is title page, contents
        // and the one song left.
        count();
        QCOMPARE(m_making->pageCount(), 3);

        // Never over one of its songs.
        const QByteArray song = [&] {
            QFile file(a);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        m_dialogs.answers.push_back(a);
        m_making->make();
        QVERIFY(!m_making->isMaking());
        QVERIFY(told.last().value(1).toBool());
        QVERIFY(told.last().value(0).toString().contains(QStringLiteral("one of the songs")));
        QFile again(a);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), song);

        // The dialog cancelled: nothing asked of the jobs.
        m_making->make();
        QVERIFY(m_jobs.pending.isEmpty());

        // A disk too small for the book: the failure told, no file left.
        SmallDisk disk(path(QStringLiteral("small")), 16);
        // Where the small disk cannot be mounted the rest is skipped; the checks above have run by
        // then.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.reason()));
        QStringList many;
        // Thirty songs, so that the book outgrows the disk while it is being written.
        for (int i = 0; i < 30; ++i)
            many.append(chordPro(QStringLiteral("many/%1.cho").arg(i),
                                 QStringLiteral("Song number %1").arg(i)));
        m_list->add(many);
        m_dialogs.answers.push_back(path(QStringLiteral("small/book.pdf")));
        m_making->make();
        m_jobs.runAll();
        QVERIFY(told.last().value(1).toBool());
        QVERIFY2(told.last().value(0).toString().contains(QStringLiteral("space")),
                 qPrintable(told.last().value(0).toString()));
        // Hidden files are listed too, so a partly written temporary file would show up as well as
        // the book itself.
        QCOMPARE(QDir(path(QStringLiteral("small"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

// Supplies main(), which runs the private slots with init() and cleanup() around each test. The
// class is declared in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestSongbookMaking)
#include "tst_songbook_making.moc"
