#include "text/lyrics_text.h"

#include <QTest>

using namespace plimsy;

class TestLyricsText : public QObject
{
    Q_OBJECT

private slots:
    void exportJoinsLinesWithoutChords()
    {
        Song song;
        song.title = QStringLiteral("Title");
        song.lines.append(LyricLine(QStringLiteral("A"), {{"C", 0}}));
        song.lines.append(LyricLine(QString(), {}, true));
        song.lines.append(LyricLine(QStringLiteral("B さくら")));
        QCOMPARE(lyricsExportText(song), QByteArray("A\n\nB \xe3\x81\x95\xe3\x81\x8f\xe3\x82\x89"));
        QCOMPARE(lyricsExportText(Song()), QByteArray());
    }

    void importSplitsAndCleansLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("windows line ends")
            << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two"};
        QTest::newRow("byte order mark skipped")
            << QByteArray("\xEF\xBB\xBFhi") << QStringList{"hi"};
        QTest::newRow("second BOM is text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFhi") << QStringList{QStringLiteral("\ufeffhi")};
        QTest::newRow("invalid UTF-8 replaced") << QByteArray("a\xff"
                                                              "b")
                                                << QStringList{QStringLiteral("a\ufffdb")};
        QTest::newRow("blank lines dropped, leading spaces kept")
            << QByteArray("\n  \n\t\n  two spaces\nend   \n\n")
            << QStringList{"  two spaces", "end"};
        QTest::newRow("unicode trailing space stripped") << QByteArray("x\xe3\x80\x80\n"
                                                                       "y\xc2\xa0\n"
                                                                       "z\xef\xbb\xbf\n"
                                                                       "w\xe2\x80\x8a")
                                                         << QStringList{"x", "y", "z", "w"};
        QTest::newRow("lone carriage returns are not line ends")
            << QByteArray("a\rb") << QStringList{QStringLiteral("a\rb")};
        QTest::newRow("only blank lines") << QByteArray("\r\n  \n\n") << QStringList{};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void importSplitsAndCleansLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(parseLyricsImport(QStringLiteral("x.txt"), bytes).lines, lines);
    }

    void titleFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/home/u/Spring Song.txt"
                               << "Spring Song";
        QTest::newRow("windows path") << "C:\\Users\\u\\lyrics.txt"
                                      << "lyrics";
        QTest::newRow("mixed separators") << "a\\b/c\\d.txt"
                                          << "d";
        QTest::newRow("upper-case ending kept") << "/x/SONG.TXT"
                                                << "SONG.TXT";
        QTest::newRow("ending removed once") << "/x/a.txt.txt"
                                             << "a.txt";
        QTest::newRow("no ending") << "notes"
                                   << "notes";
        QTest::newRow("only the ending") << "/x/.txt"
                                         << "";
    }
    void titleFromPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(lyricsTitleFromPath(path), title);
    }

    void importAppendsPlainLines()
    {
        Song song;
        song.lines.append(LyricLine(QStringLiteral("kept"), {{"C", 0}}));
        applyLyricsImport(song, parseLyricsImport(QStringLiteral("/a/New.txt"), "x \ny"));
        QCOMPARE(song.title, QString("New"));
        QCOMPARE(song.lines.size(), 3);
        QCOMPARE(song.lines[0].chords.size(), 1);
        QCOMPARE(song.lines[1], LyricLine(QStringLiteral("x")));
        QCOMPARE(song.lines[2], LyricLine(QStringLiteral("y")));
    }

    void exportThenImportGivesLinesBack()
    {
        Song song;
        song.lines.append(LyricLine(QStringLiteral("first  "), {{"C", 0}}));
        song.lines.append(LyricLine(QString()));
        song.lines.append(LyricLine(QStringLiteral("  second"), {}, true));
        const LyricsImport import =
            parseLyricsImport(QStringLiteral("Back.txt"), lyricsExportText(song));
        QCOMPARE(import.title, QString("Back"));
        QCOMPARE(import.lines, (QStringList{"first", "  second"}));
    }
};

QTEST_GUILESS_MAIN(TestLyricsText)
#include "tst_lyrics_text.moc"
