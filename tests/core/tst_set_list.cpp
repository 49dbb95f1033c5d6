// Set lists: the set file's exact text and strict reader, where its songs
// are found, each song played as its entry says, and the page for the floor.
#include "book/set_list_sheet.h"
#include "book/set_songs.h"
#include "format/set_list_file.h"
#include "format/set_list_json_text.h"
#include "format/song_file.h"
#include "format/song_format_error.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace plimsy;

class TestSetList : public QObject
{
    Q_OBJECT

private slots:
    // The canonical text, byte for byte: keys in order, the optional ones
    // only when set; reading it gives the set back.
    void exactText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a bare set") << QByteArray("{\"entries\":[{\"path\":\"a.plx\"}]}");
        QTest::newRow("everything set") << QByteArray(
            "{\"name\":\"Friday\",\"date\":\"2026-12-24\",\"venue\":\"The Anchor\","
            "\"entries\":[{\"path\":\"songs/a.plx\",\"key\":\"F#m\",\"capo\":2,"
            "\"note\":\"start slow \\\"soft\\\"\",\"duration\":215},{\"path\":\"/abs/b.cho\"}]}");
        QTest::newRow("an empty set") << QByteArray("{\"entries\":[]}");
    }
    void exactText()
    {
        QFETCH(QByteArray, text);
        const SetList set = setListFromJsonText(text);
        QCOMPARE(setListToJsonText(set), text);
    }

    // A bad file is refused with its place named, never half read.
    void strictReader_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no entries") << QByteArray("{\"name\":\"x\"}") << "entries";
        QTest::newRow("an entry without a path")
            << QByteArray("{\"entries\":[{\"key\":\"G\"}]}") << "entries[0]";
        QTest::newRow("an empty path")
            << QByteArray("{\"entries\":[{\"path\":\" \"}]}") << "must name a song file";
        QTest::newRow("no key") << QByteArray("{\"entries\":[{\"path\":\"a\",\"key\":\"H\"}]}")
                                << "is not a key";
        QTest::newRow("a capo past 11")
            << QByteArray("{\"entries\":[{\"path\":\"a\",\"capo\":12}]}") << "capo";
        QTest::newRow("a duration past a day")
            << QByteArray("{\"entries\":[{\"path\":\"a\",\"duration\":86401}]}") << "duration";
        QTest::newRow("a date that is none")
            << QByteArray("{\"date\":\"24.12.2026\",\"entries\":[]}") << "date";
        QTest::newRow("a key given twice")
            << QByteArray("{\"entries\":[],\"entries\":[]}") << "entries";
        QTest::newRow("an entry that is text")
            << QByteArray("{\"entries\":[\"a.plx\"]}") << "entries[0]";
        QTest::newRow("not JSON") << QByteArray("{\"entries\":[") << "not valid JSON";
        QTest::newRow("an array") << QByteArray("[]") << "top level";
        QTest::newRow("more songs than a set takes")
            << ("{\"entries\":[" + QByteArray("{\"path\":\"a\"},").repeated(2000) +
                "{\"path\":\"a\"}]}")
            << "more songs";
    }
    void strictReader()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        try {
            setListFromJsonText(text);
            QFAIL("read");
        } catch (const SongFormatError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(reason), error.what());
        }
    }

    // Songs beside or below the set are named relative to it, others by
    // their whole path; either way they are found again.
    void entryPaths()
    {
        QCOMPARE(setEntryPathFor("/gigs/friday.plxset", "/gigs/songs/a.plx"), "songs/a.plx");
        QCOMPARE(setEntryPathFor("/gigs/friday.plxset", "/home/me/b.plx"), "/home/me/b.plx");
        QCOMPARE(setEntryFilePath("/gigs/friday.plxset", "songs/a.plx"), "/gigs/songs/a.plx");
        QCOMPARE(setEntryFilePath("/gigs/friday.plxset", "../x/c.cho"), "/x/c.cho");
        QCOMPARE(setEntryFilePath("/gigs/friday.plxset", "/abs/d.plx"), "/abs/d.plx");
    }

    // An entry's key starts the song on its tonic, the song keeping its
    // mode; the capo is put on; the song's file is untouched.
    void playedAsTheEntrySays_data()
    {
        QTest::addColumn<QString>("songKey");
        QTest::addColumn<QString>("entryKey");
        QTest::addColumn<QStringList>("chords");
        QTest::addColumn<QString>("key");
        QTest::newRow("G to A") << "G"
                                << "A" << QStringList{"A", "D", "E"} << "A";
        QTest::newRow("G down to F") << "G"
                                     << "F" << QStringList{"F", "Bb", "C"} << "F";
        QTest::newRow("the same key") << "G"
                                      << "G" << QStringList{"G", "C", "D"} << "G";
        QTest::newRow("a minor song asked in A") << "Em"
                                                 << "A" << QStringList{"Am", "D", "E"} << "Am";
        QTest::newRow("no key: found from the chords") << ""
                                                       << "A" << QStringList{"A", "D", "E"} << "A";
    }
    void playedAsTheEntrySays()
    {
        QFETCH(QString, songKey);
        QFETCH(QString, entryKey);
        QFETCH(QStringList, chords);
        QFETCH(QString, key);
        Song song;
        const bool minor = songKey.endsWith(u'm');
        song.key = MusicalKey::fromName(songKey);
        song.lines.append(
            LyricLine(QStringLiteral("one two three"),
                      {{minor ? "Em" : "G", 0}, {minor ? "A" : "C", 4}, {minor ? "B" : "D", 8}}));
        SetEntry entry;
        entry.key = MusicalKey::fromName(entryKey);
        entry.capo = 3;
        QVERIFY(!playAsEntry(song, entry));
        QStringList played;
        for (const Chord &chord : song.lines[0].chords)
            played.append(chord.symbol);
        QCOMPARE(played, chords);
        QCOMPARE(song.key->name(), key);
        QCOMPARE(song.capo, 3);
        // A song with no chord to find its key from is played as written.
        Song bare;
        bare.lines.append(LyricLine(QStringLiteral("la")));
        QVERIFY(playAsEntry(bare, entry)->contains(QStringLiteral("as written")));
    }

    // The set's songs in its order, the missing ones named with their
    // reason; the page for the floor lists every entry.
    void setSongsAndTheFloorList()
    {
        QTemporaryDir dir;
        Song song;
        song.title = QStringLiteral("Harbour Lights");
        song.key = MusicalKey::fromName(QStringLiteral("G"));
        song.lines.append(LyricLine(QStringLiteral("sail away"), {{"G", 0}}));
        QVERIFY(QDir(dir.path()).mkpath("songs"));
        QVERIFY(saveSongFile(dir.filePath("songs/harbour.plx"), song).isEmpty());
        SetList set;
        set.name = QStringLiteral("Friday");
        set.entries = {{"missing.plx", {}, {}, {}, 60},
                       {"songs/harbour.plx", MusicalKey::fromName(u"A"), 2, "start slow", 200},
                       {"songs", {}, {}, {}, {}},
                       {"friday.plxset", {}, {}, {}, {}},
                       {"/etc/passwd", {}, {}, {}, {}}};
        const QString setFile = dir.filePath("friday.plxset");
        QVERIFY(saveSetListFile(setFile, set).isEmpty());
        QCOMPARE(loadSetListFile(setFile).set, set);
        const SetSongs read = readSetSongs(*loadSetListFile(setFile).set, setFile);
        QCOMPARE(read.songs.size(), 1);
        QCOMPARE(read.songs[0].song.lines[0].chords[0].symbol, QString("A"));
        // Missing; a folder; the set itself and a file no song is named
        // like are not even read.
        QCOMPARE(read.problems.size(), 4);
        QCOMPARE(read.problems[0].first, QString("missing.plx"));
        QCOMPARE(read.problems[1].first, QString("songs"));
        QCOMPARE(read.problems[2].second, QString("a set file, not a song"));
        QVERIFY(read.problems[3].second.startsWith(QStringLiteral("not a song's file name")));
        QVERIFY(loadSongFile(dir.filePath("songs/harbour.plx")).song->key->name() == u"G");

        set.entries.resize(3);
        const Song sheet = setListSheet(
            set,
            {{{}, {}, 0, QStringLiteral("not found")}, {"Harbour Lights", song.key, 0, {}}, {}});
        QStringList lines;
        for (const LyricLine &line : sheet.lines)
            lines.append(line.lyrics);
        QCOMPARE(lines, (QStringList{"1. missing  \u2014  1:00", "(not found)",
                                     "2. Harbour Lights  \u2014  A \u00B7 capo 2 \u00B7 3:20",
                                     "start slow", "3. songs", "", "Total 4:20"}));
        QCOMPARE(setDurationText(3725), QString("1:02:05"));
    }
};

QTEST_GUILESS_MAIN(TestSetList)
#include "tst_set_list.moc"
