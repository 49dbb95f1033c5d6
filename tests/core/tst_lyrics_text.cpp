/*
 * Follows song text through the ways it enters, changes and leaves: chords typed in brackets or
 * dropped, edits under chords, repeat marks, and import from and export to plain text. Most checks
 * are tables that Qt Test feeds row by row to the method of the same name. A chord is a symbol
 * with an index into the line's UTF-16 text, so many rows come down to which character an index
 * lands on. Import is checked from the byte decoder through line splitting to the song it is
 * applied to, and at the end an export is read back in.
 */
#include "text/chords_following_edit.h"
#include "text/dropped_chord.h"
#include "text/inline_chords.h"
#include "text/lyrics_text.h"
#include "text/repeat_marks.h"
#include "text/utf8_decoder.h"

#include <QTest>

using namespace plimsy;

class TestLyricsText : public QObject
{
    Q_OBJECT

private slots:
    // Where a band plays something again: chorus recalls and the repeat
    // marks players write, in a line, a comment or over the words; other
    // words with an x and a number are no marks.
    void repeatMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("annotation");
        QTest::addColumn<bool>("marked");
        const int lyric = int(LineType::Lyric);
        const int comment = int(LineType::Comment);
        // The word alone holds no repeat mark, so this row tries the line's type.
        QTest::newRow("recall") << "Chorus" << int(LineType::ChorusRecall) << "" << true;
        QTest::newRow("repeat comment") << "Repeat chorus" << comment << "" << true;
        QTest::newRow("x2 comment") << "x2" << comment << "" << true;
        QTest::newRow("(x2) after words") << "Hallelujah (x2)" << lyric << "" << true;
        QTest::newRow("3x") << "Na na na 3x" << lyric << "" << true;
        QTest::newRow("times sign") << "Glory \u00D74" << lyric << "" << true;
        // The words are the same as in the next row, which is not marked; only the annotation
        // above them makes the difference.
        QTest::newRow("over the words") << "Oh my darling" << lyric << "x2" << true;
        QTest::newRow("plain words") << "Oh my darling" << lyric << "riff" << false;
        // An x and a number are both here but not side by side, which is not enough.
        QTest::newRow("x-ray") << "an x-ray of 2 hearts" << lyric << "" << false;
        // In both words an x touches a digit, but letters come before it. A mark has to start a
        // word of its own.
        QTest::newRow("box2") << "box2 and max3" << lyric << "" << false;
        // "repeat" counts as a whole word only, not as the start of a longer one.
        QTest::newRow("repeated") << "It repeated itself" << comment << "" << false;
    }
    void repeatMarks()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(QString, annotation);
        QFETCH(bool, marked);
        LyricLine line(text);
        line.type = LineType(type);
        // An empty column means no annotation at all, so that plain rows are tried with an empty
        // list and not with a blank entry.
        if (!annotation.isEmpty())
            line.annotations.append(Chord{annotation, 0});
        QCOMPARE(marksARepeat(line), marked);
    }

    // Chords typed inline: brackets holding a chord become chords on the
    // next character; any other bracket stays text.
    void inlineChords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("lyrics");
        QTest::addColumn<QStringList>("chords"); // "symbol@index"
        // Indexes count in the text without its brackets: "Amazing " is 8 characters, so D lands
        // on the g at 8, not at its typed position.
        QTest::newRow("two chords") << "[Am]Amazing [D]grace"
                                    << "Amazing grace" << QStringList{"Am@0", "D@8"};
        QTest::newRow("a heading in brackets stays text") << "[Chorus] sing"
                                                          << "[Chorus] sing" << QStringList{};
        // Without the bracket the text is "   la  " with G on the blank at index 2. Trimming three
        // blanks in front would take it to -1, so it goes to 0, the first character left.
        QTest::newRow("blanks trimmed, chords kept on their characters")
            << "  [G] la  "
            << "la" << QStringList{"G@0"};
        // An index equal to the length is allowed: the chord is played after the last character.
        QTest::newRow("after the last character") << "la[C]"
                                                  << "la" << QStringList{"C@2"};
        QTest::newRow("no chord") << "[N.C.]la"
                                  << "la" << QStringList{"N.C.@0"};
        QTest::newRow("unclosed bracket") << "[Am la"
                                          << "[Am la" << QStringList{};
        QTest::newRow("slash chord mid-word") << "gra[G/B]ce"
                                              << "grace" << QStringList{"G/B@3"};
    }
    void inlineChords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, lyrics);
        QFETCH(QStringList, chords);
        const LyricLine line = splitInlineChords(typed);
        QCOMPARE(line.lyrics, lyrics);
        QStringList found;
        for (const Chord &chord : line.chords)
            found.append(chord.symbol + u'@' + QString::number(chord.charIndex));
        QCOMPARE(found, chords);
        // The quick test and the splitter must agree: it says yes exactly when the splitter finds
        // a chord, so "[Chorus]" alone gives no.
        QCOMPARE(hasInlineChord(typed), !chords.isEmpty());
        // Written back inline, it reads the same.
        const LyricLine again = splitInlineChords(withInlineChords(line));
        // The parsed lines are compared and not the typed strings, since blanks trimmed at the
        // ends are no longer in the line to be written back.
        QCOMPARE(again.lyrics, line.lyrics);
        QCOMPARE(again.chords, line.chords);
    }

    // Chords stay on their characters through an edit of the line.
    void chordsFollowTheirCharacters_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<qint64>>("indexes");
        QTest::addColumn<QList<qint64>>("expected");
        // "Oh " puts three characters in front, so each index grows by 3: 1 to 4 and 18 to 21.
        QTest::newRow("typed before the chords")
            << "And the day is gone"
            << "Oh And the day is gone" << QList<qint64>{1, 18} << QList<qint64>{4, 21};
        QTest::newRow("typed between two chords")
            << "And the day"
            << "And all the day" << QList<qint64>{0, 8} << QList<qint64>{0, 12};
        // Index 4 is the d of "dark" and 9 the d of "day". With five characters gone, 9 becomes 4,
        // and the chord of the deleted word joins it there: two chords on one character, neither
        // lost.
        QTest::newRow("deleted under a chord: the next character")
            << "the dark day"
            << "the day" << QList<qint64>{4, 9} << QList<qint64>{4, 4};
        // Nothing follows the deleted part, so the chord falls back to the o at 1, not to index 2
        // past the end.
        QTest::newRow("deleted at the end: the last character")
            << "go home"
            << "go" << QList<qint64>{5} << QList<qint64>{1};
        // "day" becomes "night", two characters longer. Indexes 2 and 4 lie inside the replaced
        // word and keep their place; 6, the l of "long", comes after it and moves to 8.
        QTest::newRow("replaced: the character in its place")
            << "a day long"
            << "a night long" << QList<qint64>{2, 4, 6} << QList<qint64>{2, 4, 8};
        // Indexes outside the text are neither dropped nor pulled in: 5, past the end, shifts with
        // the text to 6, and -1 stays as it is.
        QTest::newRow("after the end and before the start")
            << "ab"
            << "xab" << QList<qint64>{2, 5, -1} << QList<qint64>{3, 6, -1};
        QTest::newRow("unchanged") << "same"
                                   << "same" << QList<qint64>{1} << QList<qint64>{1};
        QTest::newRow("everything deleted but one")
            << "abc"
            << "b" << QList<qint64>{0, 1, 2} << QList<qint64>{0, 0, 0};
        // The emoji is two UTF-16 units, so the index grows by 2 for one visible character.
        QTest::newRow("a surrogate pair typed before")
            << "la"
            << "\U0001F3B8la" << QList<qint64>{1} << QList<qint64>{3};
    }
    void chordsFollowTheirCharacters()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QList<qint64>, indexes);
        QFETCH(QList<qint64>, expected);
        QList<Chord> chords;
        for (qint64 index : indexes)
            chords.append(Chord{QStringLiteral("C"), index});
        QList<qint64> moved;
        for (const Chord &chord : chordsFollowingEdit(before, after, chords))
            moved.append(chord.charIndex);
        QCOMPARE(moved, expected);
    }

    // Lines are joined by a line feed with none after the last, and an empty line stays as a blank
    // one. Title and chords are left out, the text is UTF-8, and an empty song gives no bytes.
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
        // The line end after "two" closes that line and starts no empty third one.
        QTest::newRow("windows line ends")
            << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two"};
        QTest::newRow("byte order mark skipped")
            << QByteArray("\xEF\xBB\xBFhi") << QStringList{"hi"};
        // Only one mark is skipped. The second is kept as the character U+FEFF at the start of the
        // line.
        QTest::newRow("second BOM is text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFhi") << QStringList{QStringLiteral("\ufeffhi")};
        // The literal is in two pieces because a hex escape runs on through every hex digit, and b
        // is one.
        QTest::newRow("invalid UTF-8 replaced") << QByteArray("a\xff"
                                                              "b")
                                                << QStringList{QStringLiteral("a\ufffdb")};
        QTest::newRow("blank lines dropped, leading spaces kept")
            << QByteArray("\n  \n\t\n  two spaces\nend   \n\n")
            << QStringList{"  two spaces", "end"};
        // The line ends hold U+3000, U+00A0, U+FEFF and U+200A in turn. Stripping ASCII blanks
        // alone would leave all four behind.
        QTest::newRow("unicode trailing space stripped") << QByteArray("x\xe3\x80\x80\n"
                                                                       "y\xc2\xa0\n"
                                                                       "z\xef\xbb\xbf\n"
                                                                       "w\xe2\x80\x8a")
                                                         << QStringList{"x", "y", "z", "w"};
        // A lone CR ends a line, so the pair of them makes an empty line, which is dropped like
        // any blank one.
        QTest::newRow("old Mac line ends (lone CR)")
            << QByteArray("a\rb\r\rc\r") << QStringList{"a", "b", "c"};
        // Two of three bytes are there, and they become one U+FFFD, which is not stripped as
        // trailing space.
        QTest::newRow("a sequence cut off at the end keeps its place")
            << QByteArray("ab\xe3\x81") << QStringList{QStringLiteral("ab\ufffd")};
        QTest::newRow("only blank lines") << QByteArray("\r\n  \n\n") << QStringList{};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void importSplitsAndCleansLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(parseLyricsImport(QStringLiteral("x.txt"), bytes).lines, lines);
    }

    // One U+FFFD per maximal subpart of a malformed sequence, as the Unicode
    // Standard recommends (its table 3-8) and WHATWG decoders do.
    void decodingReplacesMaximalSubparts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("well-formed, all lengths")
            << QByteArray("a\xc3\xa9\xe3\x81\x82\xf0\x9f\x8e\xb8")
            << QStringLiteral("a\u00e9\u3042\U0001F3B8");
        // Three bytes of a four-byte sequence are a valid beginning, so together they give one
        // U+FFFD, not three.
        QTest::newRow("truncated at the end")
            << QByteArray("a\xf0\x9f\x8e") << QStringLiteral("a\ufffd");
        // The first two bytes of a mark are no mark: they are replaced as one, and the x that
        // broke them off is kept.
        QTest::newRow("partial byte order mark")
            << QByteArray("\xef\xbbx") << QStringLiteral("\ufffdx");
        // C0 can never start a valid sequence, so it is replaced alone, and AF is then a stray
        // byte with its own U+FFFD.
        QTest::newRow("overlong two-byte slash")
            << QByteArray("\xc0\xaf") << QStringLiteral("\ufffd\ufffd");
        // After E0 the next byte must be A0 or higher. 80 is not, so the sequence ends at E0 and
        // each of the three bytes is replaced by itself.
        QTest::newRow("overlong three-byte")
            << QByteArray("\xe0\x80\xaf") << QStringLiteral("\ufffd\ufffd\ufffd");
        // After ED the next byte may be at most 9F, which keeps surrogates out; A0 therefore
        // breaks the sequence at once.
        QTest::newRow("surrogate")
            << QByteArray("\xed\xa0\x80") << QStringLiteral("\ufffd\ufffd\ufffd");
        // After F4 the next byte may be at most 8F, the end of Unicode. 90 is past it, so all four
        // bytes count singly.
        QTest::newRow("past U+10FFFF")
            << QByteArray("\xf4\x90\x80\x80") << QStringLiteral("\ufffd\ufffd\ufffd\ufffd");
        QTest::newRow("a lead byte cut short by a letter")
            << QByteArray("\xe3\x81x") << QStringLiteral("\ufffdx");
        QTest::newRow("stray continuation bytes")
            << QByteArray("\x80\xbf") << QStringLiteral("\ufffd\ufffd");
        QTest::newRow("bytes that never start anything")
            << QByteArray("\xf5\xff") << QStringLiteral("\ufffd\ufffd");
    }
    void decodingReplacesMaximalSubparts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeUtf8Leniently(bytes), text);
    }

    // Length and shape decide, not whether the text names a known chord: after trimming it must be
    // one line of 1 to 16 characters without a tab.
    void droppedTextBecomesAChordOnlyWhenItCouldBeOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("symbol"); // empty: refused
        QTest::newRow("a chord") << "F#m7/C#"
                                 << "F#m7/C#";
        QTest::newRow("trimmed") << "  Am7 \n"
                                 << "Am7";
        QTest::newRow("sixteen characters") << QString(16, u'x') << QString(16, u'x');
        QTest::newRow("seventeen") << QString(17, u'x') << QString();
        // A line break inside refuses the text, while one at the end, as in the row "trimmed", is
        // only cut away.
        QTest::newRow("two lines") << "Am\nG" << QString();
        QTest::newRow("a paragraph")
            << "When the morning comes around and the river sings" << QString();
        QTest::newRow("a tab inside") << "A\tm" << QString();
        QTest::newRow("only spaces") << "   " << QString();
        // Sixteen emoji are 32 UTF-16 units, so a limit on QString::size() would wrongly refuse
        // them.
        QTest::newRow("emoji count as one each")
            << QString("\U0001F3B8").repeated(16) << QString("\U0001F3B8").repeated(16);
    }
    void droppedTextBecomesAChordOnlyWhenItCouldBeOne()
    {
        QFETCH(QString, text);
        QFETCH(QString, symbol);
        // A refusal is an empty optional, turned here into the empty string that stands for it in
        // the table.
        QCOMPARE(chordSymbolFromDroppedText(text).value_or(QString()), symbol);
    }

    // Both kinds of slash separate folders whatever system the test runs on, and only a lower-case
    // ".txt" is removed, once.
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
        // The name is nothing but the ending, so the title comes out empty; the ending is not kept
        // as a name.
        QTest::newRow("only the ending") << "/x/.txt"
                                         << "";
    }
    void titleFromPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(lyricsTitleFromPath(path), title);
    }

    // An import adds to a song and does not replace it: the line already there keeps its place and
    // its chord, the new ones follow without chords, and the untitled song takes its title from
    // the file name.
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

    // The way out and back is not exact. Chords, the blank line and the blanks after "first" are
    // lost, while those before "second" survive. The title comes from the path given to the
    // import, as the exported text carries none.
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
