// A set put together in the app: entries added, moved, taken out and given
// their gig's key and capo; each song looked up; saved with the entries
// named from the set's folder, and opened again as it was.
#include "format/song_file.h"
#include "set_list_editing.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace plimsy;

class TestSetListEditing : public QObject
{
    Q_OBJECT

private slots:
    void putTogetherSavedAndOpened()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("songs"));
        for (const QString &title : {QStringLiteral("Harbour"), QStringLiteral("Anchor")}) {
            Song song;
            song.title = title;
            song.key = MusicalKey::fromName(u"G");
            song.lines.append(LyricLine(QStringLiteral("la"), {{"G", 0}}));
            // An empty string means the file was written; save and open of the set answer the same
            // way, with text only on failure.
            QCOMPARE(saveSongFile(dir.filePath("songs/" + title.toLower() + ".plx"), song),
                     QString());
        }
        SetListEditing editing;
        QSignalSpy changed(&editing, &SetListEditing::changed);
        editing.setName(QStringLiteral("Friday"));
        // gone.plx was never written; it still gets an entry, with the trouble told in its shown
        // problem.
        editing.add({dir.filePath("songs/harbour.plx"), dir.filePath("songs/gone.plx"),
                     dir.filePath("songs/anchor.plx")});
        QCOMPARE(editing.count(), 3);
        QCOMPARE(editing.shown(0).title, QString("Harbour"));
        QCOMPARE(editing.shown(0).key, QString("G"));
        QVERIFY(editing.shown(1).problem.contains(QStringLiteral("cannot read")));
        // The order goes from harbour, gone, anchor to anchor, harbour, gone, so in the edits
        // below 2 is the missing song and 1 is Harbour.
        editing.move(2, 0);
        QCOMPARE(editing.shown(0).title, QString("Anchor"));
        editing.remove(2); // gone.plx
        editing.setKey(1, MusicalKey::fromName(u"A"));
        editing.setCapo(1, 2);
        editing.setNote(1, QStringLiteral("start slow"));
        editing.setDuration(1, SetListEditing::durationFromText(QStringLiteral("3:20")));
        QVERIFY(editing.hasUnsavedChanges());
        // A lower bound: eight edits have been made, and the exact number of signals is left open.
        QVERIFY(changed.size() >= 7);

        const QString file = dir.filePath("friday.plxset");
        QCOMPARE(editing.save(file), QString());
        QVERIFY(!editing.hasUnsavedChanges());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Compared byte for byte, so the order of the fields and the lack of spaces count too. The
        // songs were added by full path but are written relative to the set's folder; anchor,
        // given nothing of its own, has only its path.
        QCOMPARE(saved.readAll(),
                 QByteArray("{\"name\":\"Friday\",\"entries\":[{\"path\":\"songs/anchor.plx\"},"
                            "{\"path\":\"songs/harbour.plx\",\"key\":\"A\",\"capo\":2,"
                            "\"note\":\"start slow\",\"duration\":200}]}"));
        SetListEditing reopened;
        QCOMPARE(reopened.open(file), QString());
        QCOMPARE(reopened.set(), editing.set());
        QCOMPARE(reopened.shown(1).title, QString("Harbour"));
        QCOMPARE(reopened.songFilePath(1), QDir::cleanPath(dir.filePath("songs/harbour.plx")));
        // A song file is no set, so the answer is an error text.
        QVERIFY(!reopened.open(dir.filePath("songs/harbour.plx")).isEmpty());
        QCOMPARE(reopened.count(), 2); // a failed open keeps the set

        // A song removed while the set shows it turns red on the next look.
        QSignalSpy rechecked(&reopened, &SetListEditing::changed);
        // Nothing on disk has changed since the set was opened, so there is no signal; the removal
        // below gives exactly one.
        reopened.recheck();
        QCOMPARE(rechecked.size(), 0);
        QVERIFY(QFile::remove(dir.filePath("songs/anchor.plx")));
        reopened.recheck();
        QCOMPARE(rechecked.size(), 1);
        QVERIFY(reopened.shown(0).problem.contains(QStringLiteral("cannot read")));
        QCOMPARE(reopened.set(), editing.set()); // the entry stays
    }

    void durations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds"); // -1: none
        QTest::newRow("m:ss") << "3:20" << 200;
        // 1 * 3600 + 2 * 60 + 5 = 3725.
        QTest::newRow("h:mm:ss") << "1:02:05" << 3725;
        QTest::newRow("spaces") << " 0:45 " << 45;
        // Refused, not carried over to 4:15.
        QTest::newRow("seconds past 59") << "3:75" << -1;
        QTest::newRow("words") << "three minutes" << -1;
        QTest::newRow("empty") << "" << -1;
        // Well formed, but its 90,000 seconds are more than the 86,400 of a day.
        QTest::newRow("past a day") << "25:00:00" << -1;
    }
    void durations()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        // A missing result becomes -1, so one int column serves both outcomes.
        QCOMPARE(SetListEditing::durationFromText(text).value_or(-1), seconds);
    }
};

QTEST_GUILESS_MAIN(TestSetListEditing)
#include "tst_set_list_editing.moc"
