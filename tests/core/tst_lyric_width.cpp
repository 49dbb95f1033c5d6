/*
 * Measures lyric text in width units and checks the two pieces of code that keep a line within a
 * limit of them: the splitter that cuts a long line, and the formatter that accepts or refuses an
 * edit. Each check is a pair of methods, a _data table and a test of the same name that Qt Test
 * runs once per row. Split lines are measured with the formatter's own textUnits, so splitting and
 * typing are held to one measure. The textUnits table pins that measure down, and the other two
 * tables rely on it.
 */
#include "text/inline_chords.h"
#include "text/long_line_split.h"
#include "text/lyric_width_formatter.h"

#include <QTest>

using namespace plimsy;

class TestLyricWidth : public QObject
{
    Q_OBJECT

private slots:
    // A line longer than the limit becomes lines that fit, cut between
    // words (inside one only when it alone is too long), every word and
    // chord kept; a chord on the blanks at a cut starts the next line.
    void longLinesAreCutBetweenWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("lines"); // each with its chords inline
        QTest::newRow("fits") << "[C]one two" << 10 << QStringList{"[C]one two"};
        // The whole text is 18 units. "one two" takes 7 and "three" would bring it to 13, so the
        // cut falls on the blank, which is dropped; "three four" then fills the limit of 10
        // exactly.
        QTest::newRow("between words")
            << "[C]one two [G]three four" << 10 << QStringList{"[C]one two", "[G]three four"};
        // D sits at index 7, the blank that the cut removes. With no character left under it, it
        // moves to index 0 of "three" instead of trailing the first line.
        QTest::newRow("a chord on the blank at the cut")
            << "one two[D] three" << 8 << QStringList{"one two", "[D]three"};
        // Fifteen letters without a blank are cut every 6 units. Am is at index 10, the k, which
        // becomes index 4 of the second piece (10 - 6).
        QTest::newRow("a word longer than a line")
            << "abcdefghij[Am]klmno" << 6 << QStringList{"abcdef", "ghij[Am]kl", "mno"};
        QTest::newRow("wide characters count two")
            << "\u3042\u3044 \u3046\u3048" << 4 << QStringList{"\u3042\u3044", "\u3046\u3048"};
        // Index 13 is one past the last character. It becomes 13 - 8 = 5, again one past the end
        // of "three".
        QTest::newRow("a chord past the end stays on the last line")
            << "one two three[E]" << 8 << QStringList{"one two", "three[E]"};
    }
    void longLinesAreCutBetweenWords()
    {
        QFETCH(QString, typed);
        QFETCH(int, limit);
        QFETCH(QStringList, lines);
        QStringList written;
        // Brackets are taken out before splitting, so chord symbols use up none of the limit:
        // "[G]three four" is 13 characters typed but 10 units of lyrics.
        for (const LyricLine &line : splitLongLine(splitInlineChords(typed), limit)) {
            QVERIFY(LyricWidthFormatter::textUnits(line.lyrics) <= limit);
            written.append(withInlineChords(line));
        }
        QCOMPARE(written, lines);
    }

    // The rows fit one rule: text is counted by grapheme cluster, and a cluster is 1 unit when its
    // first character is at most U+00FF or lies in U+FF61 to U+FF9F, otherwise 2. Marks joined to
    // a base add nothing.
    void textUnits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("units");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("ascii") << QStringLiteral("abc") << 3;
        QTest::newRow("precomposed é") << QStringLiteral("caf\u00e9") << 4;
        QTest::newRow("e + combining acute") << QStringLiteral("e\u0301") << 1;
        QTest::newRow("hiragana") << QStringLiteral("\u3042\u3044\u3046") << 6;
        QTest::newRow("half-width katakana") << QStringLiteral("\uff71\uff72\uff73") << 3;
        QTest::newRow("full-width letters") << QStringLiteral("\uff21\uff22") << 4;
        QTest::newRow("ideographic space") << QStringLiteral("\u3000") << 2;
        // This row and the four after it stand on both sides of each border of the narrow ranges,
        // where an off-by-one would show.
        QTest::newRow("U+0100") << QStringLiteral("\u0100") << 2;
        QTest::newRow("U+FF60") << QStringLiteral("\uff60") << 2;
        QTest::newRow("U+FFA0") << QStringLiteral("\uffa0") << 2;
        QTest::newRow("U+FF61") << QStringLiteral("\uff61") << 1;
        QTest::newRow("U+FF9F") << QStringLiteral("\uff9f") << 1;
        // The half-width sound mark extends the kana before it: one cluster.
        QTest::newRow("half-width kana + sound mark") << QStringLiteral("\uff8a\uff9f") << 1;
        QTest::newRow("no-break space and control") << QStringLiteral("\u00a0\u0001") << 2;
        // Common punctuation lies above U+00FF too, so each of the three counts 2, however narrow
        // a font draws it.
        QTest::newRow("curly apostrophe, em dash, ellipsis")
            << QStringLiteral("\u2019\u2014\u2026") << 6;
        QTest::newRow("emoji") << QStringLiteral("🎸") << 2;
        QTest::newRow("skin-toned emoji") << QStringLiteral("👍🏽") << 2;
        QTest::newRow("flag pair") << QStringLiteral("🇯🇵") << 2;
        // Three emoji and two joiners are 8 UTF-16 units but one cluster, hence 2.
        QTest::newRow("ZWJ family") << QStringLiteral("👩\u200d👩\u200d👧") << 2;
        QTest::newRow("CR LF is one cluster") << QStringLiteral("a\r\nb") << 3;
        QTest::newRow("Latin-1 base + combining") << QStringLiteral("a\u0308b") << 2;
        // UAX #29 splits these conjuncts where some segmenters join them.
        QTest::newRow("Tamil conjunct") << QStringLiteral("\u0b95\u0bcd\u0bb7") << 4;
        QTest::newRow("Devanagari with vowel sign") << QStringLiteral("\u0915\u093f") << 2;
        // Built from a QChar because a string literal cannot hold half a surrogate pair. Counting
        // must still give it a width.
        QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << 2;
    }
    void textUnits()
    {
        QFETCH(QString, text);
        QFETCH(int, units);
        QCOMPARE(LyricWidthFormatter::textUnits(text), units);
    }

    void formatEditUpdate_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<bool>("accepted");
        // Both strings are exactly 70 units wide: 70 letters of 1, or 35 kana of 2.
        const QString latin70(70, u'a');
        const QString kana35(35, QChar(0x3042));
        QTest::newRow("70 latin accepted") << 70 << latin70.left(69) << latin70 << true;
        QTest::newRow("71st latin refused") << 70 << latin70 << latin70 + u'b' << false;
        QTest::newRow("35 kana accepted") << 70 << kana35.left(34) << kana35 << true;
        QTest::newRow("36th kana refused") << 70 << kana35 << kana35 + QChar(0x3044) << false;
        // One unit is free and a kana needs two: 69 + 2 = 71.
        QTest::newRow("kana on 69 refused")
            << 70 << latin70.left(69) << latin70.left(69) + QChar(0x3042) << false;
        QTest::newRow("latin on 69 accepted") << 70 << latin70.left(69) << latin70 << true;
        // The result would be 73 units. The paste is refused whole; it is not trimmed to the part
        // that fits.
        QTest::newRow("overflowing paste dropped")
            << 70 << QStringLiteral("abc") << QStringLiteral("abc") + latin70 << false;
        // Only the new text's width counts, not whether it shrank: 79 is still over 70, so the old
        // 80 letters stay.
        QTest::newRow("over limit: deletion still refused")
            << 70 << QString(80, u'a') << QString(79, u'a') << false;
        QTest::newRow("over limit: cut to the limit accepted")
            << 70 << QString(80, u'a') << latin70 << true;
        QTest::newRow("credit: 30 latin") << 30 << QString(29, u'a') << QString(30, u'a') << true;
        QTest::newRow("credit: 15 kana")
            << 30 << QString(14, QChar(0x3042)) << QString(15, QChar(0x3042)) << true;
        QTest::newRow("credit: 16 kana")
            << 30 << QString(15, QChar(0x3042)) << QString(16, QChar(0x3042)) << false;
    }
    void formatEditUpdate()
    {
        QFETCH(int, limit);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(bool, accepted);
        const LyricWidthFormatter formatter(limit);
        // Selection and composing range travel with the value that is kept.
        const TextEditingValue oldValue{oldText, 1, 3, 0, 2};
        const TextEditingValue newValue{newText, int(newText.size()), int(newText.size()), -1, -1};
        // Both values are named locals, so kept stays valid even if the call returns a reference
        // to one of them.
        const TextEditingValue &kept = formatter.formatEditUpdate(oldValue, newValue);
        QCOMPARE(kept, accepted ? newValue : oldValue);
    }
};

// Runs without a GUI application, so no display is needed. The moc include must come after the
// class, since a Q_OBJECT class defined in a .cpp gets its meta-object code that way.
QTEST_GUILESS_MAIN(TestLyricWidth)
#include "tst_lyric_width.moc"
