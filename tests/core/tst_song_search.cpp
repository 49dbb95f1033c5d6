/*
 * Checks finding text in a lyric line and its chords, and replacing what was found. Each finding
 * row gives a pattern and two switches, and the matches come back as short strings, so a failed
 * comparison prints readable positions. The replacing tests feed the matches of findInLine into
 * replaceInLine and compare words, chord symbols, chord positions, the refusal and the count.
 * Positions are counted in QString's UTF-16 units, so a letter outside the BMP takes two.
 */
#include "text/song_search.h"

#include <QTest>

using namespace plimsy;

namespace {

LyricLine lineOf(const QString &lyrics, QList<Chord> chords = {})
{
    return LyricLine(lyrics, std::move(chords));
}

// "l3+2" for a lyric match at 3 of length 2, "c1:0+1" for one in chord 1.
QStringList describe(const QList<SearchMatch> &matches)
{
    QStringList out;
    for (const SearchMatch &m : matches) {
        // A negative chord index marks a match in the lyric; zero and up pick a chord of the line,
        // with the start counted inside its symbol.
        out.append(m.chord < 0
                       ? QStringLiteral("l%1+%2").arg(m.start).arg(m.length)
                       : QStringLiteral("c%1:%2+%3").arg(m.chord).arg(m.start).arg(m.length));
    }
    return out;
}

} // namespace

class TestSongSearch : public QObject
{
    Q_OBJECT

private slots:
    void finding_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<QStringList>("found");

        // Lyric "Amazing grace, amazing Am" with chords Am and G/B.
        QTest::newRow("any case") << "amazing" << false << false << QStringList{"l0+7", "l15+7"};
        QTest::newRow("match case") << "amazing" << true << false << QStringList{"l15+7"};
        QTest::newRow("inside words and chords")
            << "am" << false << false << QStringList{"l0+2", "l15+2", "l23+2", "c0:0+2"};
        // The "am" that opens both spellings of "amazing" drops out because a letter follows it;
        // the last word, at 23, and the whole symbol of chord 0 remain.
        QTest::newRow("whole words") << "am" << false << true << QStringList{"l23+2", "c0:0+2"};
        // The slash ends a word, so both halves of "G/B" count as whole words: G at 0 and B at 2.
        QTest::newRow("a chord beside a slash") << "G" << true << true << QStringList{"c1:0+1"};
        QTest::newRow("the bass after the slash") << "B" << true << true << QStringList{"c1:2+1"};
        QTest::newRow("no overlaps") << "aa" << false << false << QStringList{};
        QTest::newRow("empty pattern") << "" << false << false << QStringList{};
    }

    void finding()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(QStringList, found);
        const LyricLine line = lineOf(QStringLiteral("Amazing grace, amazing Am"),
                                      {{QStringLiteral("Am"), 0}, {QStringLiteral("G/B"), 8}});
        QCOMPARE(describe(findInLine(line, 0, pattern, {matchCase, wholeWords})), found);
    }

    void wholeWordsInOtherScripts()
    {
        // Letters of scripts without case, and letters outside the BMP.
        const LyricLine line = lineOf(QStringLiteral("שלום עולם שלומי 𝐀𝐁 𝐀"));
        QCOMPARE(describe(findInLine(line, 0, QStringLiteral("שלום"), {false, true})),
                 QStringList{"l0+4"});
        // The bold A also opens the pair at 16, but another letter follows it there. The lone one
        // starts at 21, since the pair fills four units, 16 to 19, and a space follows.
        QCOMPARE(describe(findInLine(line, 0, QStringLiteral("𝐀"), {false, true})),
                 QStringList{"l21+2"});
    }

    // Only the symbols replaced are checked; a stale match is passed over.
    void replacingLeavesOtherChordsAlone()
    {
        const QString longChord(20, u'C'); // a file may hold one this long
        const LyricLine line(QStringLiteral("la la"), {{longChord, 0}});
        const LineReplacement replaced = replaceInLine(
            line, findInLine(line, 0, QStringLiteral("la"), {true, true}), QStringLiteral("lo"));
        QCOMPARE(replaced.refusal, ReplaceRefusal::None);
        QCOMPARE(replaced.line.lyrics, QString("lo lo"));
        QCOMPARE(replaced.line.chords.first().symbol, longChord);
        // This match fits nothing in a line of one chord. It is skipped: the count stays 0 and the
        // line comes back equal to the one given.
        const LineReplacement stale = replaceInLine(line, {SearchMatch{0, 5, 0, 1}}, "x");
        QCOMPARE(stale.count, 0);
        QCOMPARE(stale.line, line);
    }

    void replacing_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("lyrics");
        QTest::addColumn<QList<Chord>>("chords");
        QTest::addColumn<int>("refusal");

        // "And the day is gone" with Ab on "n" (1) and Am7 on "g" (15).
        QTest::newRow("a word before a chord, chords follow")
            << "the"
            << "that"
            << "And that day is gone" << QList<Chord>{{"Ab", 1}, {"Am7", 16}}
            << int(ReplaceRefusal::None);
        QTest::newRow("a chord symbol")
            << "Am7"
            << "C"
            << "And the day is gone" << QList<Chord>{{"Ab", 1}, {"C", 15}}
            << int(ReplaceRefusal::None);
        // Matching case leaves the a of "day" alone, so there are three matches: the first letter
        // of the lyric and one in each chord.
        QTest::newRow("part of every chord")
            << "A"
            << "B"
            << "Bnd the day is gone" << QList<Chord>{{"Bb", 1}, {"Bm7", 15}}
            << int(ReplaceRefusal::None);
        // An empty symbol is no chord, so the replacement is refused and the line comes back as it
        // was.
        QTest::newRow("a chord emptied")
            << "Ab"
            << ""
            << "And the day is gone" << QList<Chord>{{"Ab", 1}, {"Am7", 15}}
            << int(ReplaceRefusal::NotAChord);
        QTest::newRow("the lyric emptied")
            << "And the day is gone"
            << " "
            << "And the day is gone" << QList<Chord>{{"Ab", 1}, {"Am7", 15}}
            << int(ReplaceRefusal::EmptyLyric);
        QTest::newRow("too long") << "day" << QString(60, u'x') << "And the day is gone"
                                  << QList<Chord>{{"Ab", 1}, {"Am7", 15}}
                                  << int(ReplaceRefusal::TooLong);
        // "And" becomes one blank, which with the blank after it makes two to drop. Am7 goes from
        // 15 to 13 by the shorter word and to 11 by the dropped blanks; Ab, which stood inside the
        // word, ends at 0.
        QTest::newRow("blanks left at the start go")
            << "And"
            << " "
            << "the day is gone" << QList<Chord>{{"Ab", 0}, {"Am7", 11}}
            << int(ReplaceRefusal::None);
    }

    void replacing()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(QString, lyrics);
        QFETCH(QList<Chord>, chords);
        QFETCH(int, refusal);
        const LyricLine line = lineOf(QStringLiteral("And the day is gone"),
                                      {{QStringLiteral("Ab"), 1}, {QStringLiteral("Am7"), 15}});
        const QList<SearchMatch> matches = findInLine(line, 3, pattern, {true, false});
        const LineReplacement replaced = replaceInLine(line, matches, replacement);
        QCOMPARE(replaced.line.lyrics, lyrics);
        QCOMPARE(replaced.line.chords, chords);
        QCOMPARE(int(replaced.refusal), refusal);
        // A refused replacement reports none replaced. The comparison relies on
        // ReplaceRefusal::None being 0.
        QCOMPARE(replaced.count, refusal == 0 ? matches.size() : 0);
        // The line keeps its id through a replacement, refused or not.
        QCOMPARE(replaced.line.id(), line.id());
    }
};

QTEST_GUILESS_MAIN(TestSongSearch)
#include "tst_song_search.moc"
