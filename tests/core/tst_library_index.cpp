// The song library's index: folders read into it, brought up to date from
// the files' times and sizes, searched by words and fields, and made anew
// when its file is damaged or not an index.
#include "format/song_file.h"
#include "library/library_index.h"
#include "small_disk.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <thread>

using namespace plimsy;

class TestLibraryIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void writeSong(const QString &name, const QString &title, const QString &lyrics,
                   const QString &key = {}, const QStringList &tags = {}) const
    {
        Song song;
        song.title = title;
        song.artist = QStringLiteral("Trad.");
        song.key = MusicalKey::fromName(key);
        song.tags = tags;
        song.lines.append(LyricLine(lyrics, {{"C", 0}}));
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QCOMPARE(saveSongFile(path(name), song), QString());
    }
    static QStringList titles(const QList<LibrarySong> &songs)
    {
        QStringList found;
        for (const LibrarySong &song : songs)
            found.append(song.title);
        return found;
    }

private slots:
    void initTestCase()
    {
        writeSong("songs/shenandoah.plx", "Shenandoah", "Oh Shenandoah, I long to see you", "D",
                  {"folk", "river"});
        writeSong("songs/deep/silent.plx", "Silent Night", "Silent night, holy night", "G",
                  {"christmas"});
        writeSong("songs/deep/joy.plx", "Joy to the World", "Joy to the world, the Lord is come",
                  "D", {"christmas"});
        write("songs/schoen.cho", "{title: Kein schöner Land}\n{key: G}\n"
                                  "[G]Kein schöner Land in [D]dieser Zeit\n");
        write("songs/chart.txt", "Title: Drunken Sailor\n\nAm\nWhat shall we do\n");
        write("songs/notes.txt", "Remember to tune down before the gig.\n");
        write("songs/broken.plx", "{\"lines\":[");
        QVERIFY(QFile::link(path("songs"), path("songs/deep/loop")));
        // A FIFO named like a song: opening it would wait for a writer.
        QCOMPARE(::mkfifo(QFile::encodeName(path("songs/pipe.cho")).constData(), 0600), 0);
    }

    // A folder's songs in, from every level below it; prose and broken
    // files are not songs (the broken one named), links to folders are
    // not followed into a loop, a FIFO is never opened.
    void foldersAreRead()
    {
        LibraryIndex index(path("one.sqlite"));
        QCOMPARE(index.error(), QString());
        const LibraryUpdate added = index.addFolders({path("songs"), path("nowhere")});
        QCOMPARE(added.added, 5);
        QCOMPARE(index.songCount(), 5);
        QStringList problems;
        for (const auto &problem : added.problems)
            problems.append(QFileInfo(problem.first).fileName());
        problems.sort();
        QCOMPARE(problems, (QStringList{"broken.plx", "nowhere", "pipe.cho"}));
        QCOMPARE(index.folders(), QStringList{path("songs")});
    }

    // Words at the start of words, accents and case aside; fields narrow.
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a lyric word") << "long to see" << QStringList{"Shenandoah"};
        QTest::newRow("a word's start") << "shen" << QStringList{"Shenandoah"};
        QTest::newRow("accents and case aside") << "SCHONER" << QStringList{"Kein schöner Land"};
        QTest::newRow("a chart's words") << "sailor" << QStringList{"Drunken Sailor"};
        QTest::newRow("key:") << "key:D" << QStringList{"Joy to the World", "Shenandoah"};
        QTest::newRow("tag:") << "tag:christmas" << QStringList{"Joy to the World", "Silent Night"};
        QTest::newRow("tag: and a word") << "tag:christmas holy" << QStringList{"Silent Night"};
        QTest::newRow("title:") << "title:night" << QStringList{"Silent Night"};
        QTest::newRow("a tag as a word") << "river" << QStringList{"Shenandoah"};
        QTest::newRow("nothing") << "zebra" << QStringList{};
        QTest::newRow("quotes and stars are words") << "\"sil* OR" << QStringList{};
        QTest::newRow("everything, by title")
            << ""
            << QStringList{"Drunken Sailor", "Joy to the World", "Kein schöner Land", "Shenandoah",
                           "Silent Night"};
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        LibraryIndex index(path("one.sqlite"));
        QCOMPARE(titles(index.search(query)), found);
    }

    // Brought up to date from the files: a changed song read again, a new
    // one added, a deleted one gone, the rest left as they were.
    void updatesFollowTheFiles()
    {
        LibraryIndex index(path("one.sqlite"));
        writeSong("songs/shenandoah.plx", "Shenandoah", "Away you rolling river", "E");
        writeSong("songs/new.plx", "Wild Mountain Thyme", "Will you go lassie go");
        QVERIFY(QFile::remove(path("songs/deep/joy.plx")));
        const LibraryUpdate update = index.update();
        QCOMPARE(update.changed, 1);
        QCOMPARE(update.added, 1);
        QCOMPARE(update.removed, 1);
        QCOMPARE(update.unchanged, 3);
        QCOMPARE(titles(index.search("rolling")), QStringList{"Shenandoah"});
        QVERIFY(index.search("long to see").isEmpty());
        QCOMPARE(index.search("key:E").value(0).title, QString("Shenandoah"));
        QCOMPARE(titles(index.search("lassie")), QStringList{"Wild Mountain Thyme"});
        QCOMPARE(index.removeFolder(path("songs")).removed, 5);
        QCOMPARE(index.songCount(), 0);
    }

    // Two windows (or a window and the tool) indexing one new file at the
    // same moment: one waits for the other, neither fails, no song twice.
    void twoIndexersAtOnceBothFinish()
    {
        const QString file = path("shared.sqlite");
        LibraryUpdate first;
        LibraryUpdate second;
        std::thread one([&] { first = LibraryIndex(file).addFolders({path("songs")}); });
        std::thread other([&] { second = LibraryIndex(file).addFolders({path("songs")}); });
        one.join();
        other.join();
        QCOMPARE(first.error, QString());
        QCOMPARE(second.error, QString());
        QCOMPARE(first.added + second.added, 5);
        QCOMPARE(LibraryIndex(file).songCount(), 5);
    }

    // An index that may not be written is searched as it is; bringing it
    // up to date says why it cannot, and it is neither made anew nor
    // touched.
    void readOnlyIndexIsSearchedNotWritten()
    {
        SmallDisk disk(path("read-only-disk"), 2048);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.reason()));
        const QString file = disk.filePath("library.sqlite");
        QCOMPARE(LibraryIndex(file).addFolders({path("songs")}).error, QString());
        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        const QByteArray before = read.readAll();
        read.close();
        QVERIFY(disk.makeReadOnly());
        LibraryIndex index(file);
        QCOMPARE(index.error(), QString());
        QVERIFY(index.isReadOnly());
        QCOMPARE(titles(index.search("shenandoah")), QStringList{"Shenandoah"});
        QVERIFY(index.update().error.contains(QStringLiteral("read-only")));
        QVERIFY(index.addFolders({path("songs")}).error.contains(QStringLiteral("read-only")));
        QVERIFY(!index.wasRebuilt());
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), before);
    }

    // An index file that is garbage, cut short or another program's
    // database is made anew, never trusted; a second index on the same
    // file at once sees the first one's songs.
    void damagedIndexesAreMadeAnew_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("garbage") << QByteArray(5000, 'x');
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\0');
        QTest::newRow("another program's database") << QByteArray("foreign");
    }
    void damagedIndexesAreMadeAnew()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path("damaged.sqlite");
        QFile::remove(file);
        if (bytes == "foreign") {
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            database.setDatabaseName(file);
            QVERIFY(database.open());
            QVERIFY(QSqlQuery(database).exec("CREATE TABLE songs (name TEXT)"));
            database.close();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase("foreign");
        } else {
            write("damaged.sqlite", bytes);
        }
        LibraryIndex index(file);
        QCOMPARE(index.error(), QString());
        QVERIFY(index.wasRebuilt() || bytes.isEmpty());
        QCOMPARE(index.addFolders({path("songs")}).error, QString());
        QVERIFY(index.songCount() > 0);
        LibraryIndex other(file);
        QVERIFY(!other.wasRebuilt());
        QCOMPARE(other.songCount(), index.songCount());
    }
};

QTEST_GUILESS_MAIN(TestLibraryIndex)
#include "tst_library_index.moc"
