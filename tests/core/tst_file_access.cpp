#include "format/song_file.h"
#include "format/song_json_text.h"
#include "io/file_access.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace plimsy;

class TestFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void writeReplacesWholeContent()
    {
        const QString path = m_dir.filePath(QStringLiteral("song.plx"));
        QVERIFY(writeFileAtomically(path, "a much longer first content").isEmpty());
        QVERIFY(writeFileAtomically(path, "short").isEmpty());
        const FileReadResult read = readWholeFile(path);
        QVERIFY(read.ok());
        QCOMPARE(read.bytes, QByteArray("short"));
        // No temporary files are left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"song.plx"});
    }

    void failedWriteLeavesNothingBehind()
    {
        const QString blocker = m_dir.filePath(QStringLiteral("plain-file"));
        QVERIFY(writeFileAtomically(blocker, "keep").isEmpty());
        const QString error = writeFileAtomically(blocker + QStringLiteral("/child.plx"), "x");
        QVERIFY(error.contains(QStringLiteral("cannot write")));
        // Writing over a folder fails and leaves it a folder.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(!writeFileAtomically(m_dir.filePath(QStringLiteral("folder")), "x").isEmpty());
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("folder"))).isDir());
        QCOMPARE(readWholeFile(blocker).bytes, QByteArray("keep"));
    }

    void readErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.plx"
                                 << "No such file";
        QTest::newRow("folder") << "."
                                << "is a folder";
        QTest::newRow("too large") << "big.txt"
                                   << "too large";
    }
    void readErrors()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(writeFileAtomically(m_dir.filePath(QStringLiteral("big.txt")), QByteArray(11, 'x'))
                    .isEmpty());
        const FileReadResult read = readWholeFile(m_dir.filePath(name), 10);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        QVERIFY(read.bytes.isEmpty());
    }

    void songFileRoundTripAndRefusal()
    {
        Song song;
        song.title = QStringLiteral("Round trip");
        song.lines.append(LyricLine(QStringLiteral("la la"), {{"Am", 3}}));
        const QString path = m_dir.filePath(QStringLiteral("round.plx"));
        QVERIFY(saveSongFile(path, song).isEmpty());
        const SongLoadResult loaded = loadSongFile(path);
        QVERIFY(loaded.song);
        QCOMPARE(*loaded.song, song);
        QCOMPARE(readWholeFile(path).bytes, songToJsonText(song));

        QVERIFY(writeFileAtomically(path, "[1,2]").isEmpty());
        const SongLoadResult refused = loadSongFile(path);
        QVERIFY(!refused.song);
        QVERIFY2(refused.error.contains(QStringLiteral("is not a song file")),
                 qPrintable(refused.error));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_file_access.moc"
