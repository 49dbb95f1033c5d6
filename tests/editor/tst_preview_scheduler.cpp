#include "fake_platform.h"
#include "platform/thread_pool_sheet_builder.h"
#include "preview_scheduler.h"
#include "song_fixtures.h"

#include <QSignalSpy>
#include <QTest>

using namespace plimsy;
using namespace plimsy::testing;

// When the preview is built and which sheet it shows, with timers and a
// builder that run only when the test says so.
class TestPreviewScheduler : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeTimers> m_timers;
    std::unique_ptr<FakeSheetBuilder> m_builder;
    Song m_song;
    std::unique_ptr<PreviewScheduler> m_scheduler;

    PreviewScheduler &scheduler() { return *m_scheduler; }
    FakeTimer &debounce() const { return *m_timers->created[0]; }
    FakeTimer &firstPreview() const { return *m_timers->created[1]; }

private slots:
    void init()
    {
        m_timers = std::make_unique<FakeTimers>();
        m_builder = std::make_unique<FakeSheetBuilder>();
        m_song = Song();
        m_scheduler = std::make_unique<PreviewScheduler>(
            *m_timers, *m_builder, [this]() -> const Song & { return m_song; });
    }
    void cleanup() { m_scheduler.reset(); }

    // What it builds comes from its source at the moment the build starts,
    // with the song's own layout in range.
    void buildsTheSongAsItIsWhenTheTimerRunsOut()
    {
        QCOMPARE(firstPreview().interval, PreviewScheduler::firstPreviewDelayMs);
        QVERIFY(firstPreview().active);
        firstPreview().fire(); // an empty song: nothing to build
        QVERIFY(m_builder->jobs.isEmpty());
        QVERIFY(!scheduler().sheet());

        m_song.lines.append(LyricLine(QStringLiteral("one")));
        scheduler().schedule();
        QCOMPARE(debounce().interval, PreviewScheduler::debounceMs);
        m_song.lines.append(LyricLine(QStringLiteral("two")));
        m_song.layout.twoColumns = true;
        m_song.layout.lyricsFontSize = 900;
        debounce().fire();
        QCOMPARE(m_builder->jobs.size(), 1);
        QCOMPARE(m_builder->jobs[0].song.lines.size(), 2); // the song as it was then
        QVERIFY(m_builder->jobs[0].settings.twoColumns);
        QCOMPARE(m_builder->jobs[0].settings.fontSize, SongLayout::maxFontSize);
        QVERIFY(scheduler().isBuilding());
    }

    void onlyTheNewestBuildShows()
    {
        m_song = songOf({"a"});
        scheduler().build();
        m_song = songOf({"a", "b"});
        scheduler().build();
        QCOMPARE(m_builder->jobs.size(), 2);
        QSignalSpy changed(&scheduler(), &PreviewScheduler::changed);
        m_builder->finish(1, 2);
        QCOMPARE(scheduler().sheet(), m_builder->sheets.value(1));
        QCOMPARE(scheduler().pageCount(), 2);
        QVERIFY(!scheduler().isBuilding());
        m_builder->finish(0, 1); // the older one finishing last
        QCOMPARE(scheduler().sheet(), m_builder->sheets.value(1));
        QCOMPARE(scheduler().pageCount(), 2);
        QCOMPARE(changed.count(), 1);
    }

    void emptySongClearsThePreviewAndObsoletesRunningBuilds()
    {
        m_song = songOf({"a"});
        scheduler().build();
        m_builder->finish(0, 3);
        m_song = songOf({"a", "b"});
        scheduler().build();
        m_song = Song();
        scheduler().build();
        QCOMPARE(m_builder->jobs.size(), 2); // no build for the empty song
        QVERIFY(!scheduler().sheet());
        QCOMPARE(scheduler().pageCount(), 0);
        QVERIFY(!scheduler().isBuilding());
        m_builder->finish(1);
        QVERIFY(!scheduler().sheet());

        // A composer alone is not an empty song.
        m_song.composer = QStringLiteral("Bob");
        scheduler().build();
        QCOMPARE(m_builder->jobs.size(), 3);
    }

    void failedBuildKeepsTheLastSheetAndSaysWhy()
    {
        m_song = songOf({"a"});
        scheduler().build();
        m_builder->finish(0);
        scheduler().build();
        m_builder->finish(1, 0, QStringLiteral("The two columns don't fit on one page."));
        QCOMPARE(scheduler().sheet(), m_builder->sheets.value(0));
        QCOMPARE(scheduler().error(), QString("The two columns don't fit on one page."));
        QVERIFY(!scheduler().isBuilding());
        scheduler().build();
        m_builder->finish(2);
        QVERIFY(scheduler().error().isEmpty());
    }

    // Once any build has run, the first-preview timer has nothing left to
    // do: it would only build the same sheet again.
    void anEarlierBuildIsTheFirstPreview()
    {
        QVERIFY(firstPreview().active);
        m_song = songOf({"la"});
        scheduler().schedule();
        debounce().fire();
        QVERIFY(!firstPreview().active);
    }

    // A result that arrives after the scheduler is gone is dropped.
    void resultsAfterTheSchedulerIsGoneAreDropped()
    {
        m_song = songOf({"la"});
        scheduler().build();
        m_scheduler.reset();
        m_builder->finish(0); // must not touch the deleted scheduler
        QCOMPARE(m_builder->jobs.size(), 1);
    }

    // A newer build drops the older ones still waiting on the real worker:
    // only the newest and perhaps the one already running report back.
    void queuedBuildsAreDroppedForANewerOne()
    {
        ThreadPoolSheetBuilder builder;
        QStringList finished;
        const auto buildTitled = [&](const QString &title) {
            Song song = songOf({"la la"});
            song.title = title;
            builder.build(song, PdfLayoutSettings{}, [&finished, title](SheetBuildResult result) {
                QVERIFY(result.sheet);
                finished.append(title);
            });
        };
        for (const char *title : {"first", "second", "third", "fourth"})
            buildTitled(QString::fromLatin1(title));
        QTRY_VERIFY(finished.contains(QStringLiteral("fourth")));
        QTest::qWait(50);
        QVERIFY2(!finished.contains(QStringLiteral("second")), qPrintable(finished.join(u',')));
        QVERIFY(!finished.contains(QStringLiteral("third")));
        QVERIFY(finished.size() <= 2);
        QCOMPARE(finished.last(), QString("fourth"));
    }
};

QTEST_MAIN(TestPreviewScheduler)
#include "tst_preview_scheduler.moc"
