#include "format/song_file.h"
#include "library/library_index.h"
#include "library_watch.h"
#include "model/song.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace plimsy;

namespace {

Song songTitled(const QString &title, const QString &lyrics)
{
    Song song;
    song.title = title;
    song.lines.append(LyricLine(lyrics));
    return song;
}

QStringList titlesFound(const QString &indexPath, const QString &query)
{
    QStringList titles;
    for (const LibrarySong &song : LibraryIndex(indexPath).search(query))
        titles.append(song.title);
    return titles;
}

} // namespace

class TestLibraryWatch : public QObject
{
    Q_OBJECT

private slots:
    // A folder added is read on the watch's thread; afterwards songs saved,
    // replaced or removed in it (and in folders below it) by any program
    // reach the index without anyone asking.
    void theIndexFollowsTheFolders()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("songs"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/deep")));
        QCOMPARE(
            saveSongFile(folder + QStringLiteral("/first.plx"),
                         songTitled(QStringLiteral("First"), QStringLiteral("harbour lights"))),
            QString());
        LibraryWatch watch(dir.filePath(QStringLiteral("index/library.sqlite")));
        watch.setSettleMilliseconds(20);
        QSignalSpy updated(&watch, &LibraryWatch::updated);
        watch.addFolder(folder);
        QVERIFY(watch.isBusy());
        QTRY_COMPARE(updated.size(), 1);
        QVERIFY(watch.isReady());
        QCOMPARE(updated.first().at(0).value<LibraryUpdate>().added, 1);
        QCOMPARE(updated.first().at(1).toString(), folder);
        QCOMPARE(titlesFound(watch.indexPath(), QStringLiteral("harbour")), QStringList{"First"});

        QCOMPARE(saveSongFile(folder + QStringLiteral("/deep/river.plx"),
                              songTitled(QStringLiteral("River"), QStringLiteral("rolling river"))),
                 QString());
        QTRY_COMPARE(titlesFound(watch.indexPath(), QStringLiteral("rolling")),
                     QStringList{"River"});
        QVERIFY(QFile::remove(folder + QStringLiteral("/first.plx")));
        QTRY_VERIFY(titlesFound(watch.indexPath(), QStringLiteral("harbour")).isEmpty());
    }

    // Asks made while a run is under way are gathered into one more run,
    // not lost and not one each; a folder that is none is named.
    void asksDuringARunAreGathered()
    {
        QTemporaryDir dir;
        LibraryWatch watch(dir.filePath(QStringLiteral("library.sqlite")));
        QSignalSpy updated(&watch, &LibraryWatch::updated);
        watch.update();
        for (int i = 0; i < 5; ++i)
            watch.update();
        watch.addFolder(dir.filePath(QStringLiteral("not-there")));
        QTRY_VERIFY(updated.size() >= 3 && !watch.isBusy());
        QTest::qWait(50);
        QCOMPARE(updated.size(), 3);
        const LibraryUpdate added = updated.at(1).at(0).value<LibraryUpdate>();
        QCOMPARE(added.problems.size(), 1);
        QCOMPARE(added.problems.first().second, QString("not a folder"));
    }
};

QTEST_GUILESS_MAIN(TestLibraryWatch)
#include "tst_library_watch.moc"
