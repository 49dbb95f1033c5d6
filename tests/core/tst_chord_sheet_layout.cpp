#include "sheet/chord_diagram_shape.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/chord_sheet_layout_builder.h"
#include "sheet/chord_sheet_painter.h"
#include "sheet/chord_sheet_pdf.h"
#include "sheet/font_tables.h"
#include "sheet/lyric_line_layout.h"
#include "sheet/sheet_fit.h"
#include "sheet/sheet_font.h"
#include "sheet/sheet_text.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <thread>

using namespace plimsy;

Q_DECLARE_METATYPE(plimsy::Song)
Q_DECLARE_METATYPE(plimsy::DiagramPlacement)

namespace {

// Positions are compared to within this many points.
constexpr double tolerance = 0.001;

bool near(double a, double b)
{
    return std::abs(a - b) <= tolerance;
}

#define QCOMPARE_NEAR(actual, expected)                                                            \
    QVERIFY2(                                                                                      \
        near((actual), (expected)),                                                                \
        qPrintable(                                                                                \
            QStringLiteral("%1 is not %2").arg((actual), 0, 'f', 4).arg((expected), 0, 'f', 4)))

const SheetFont &font()
{
    static const std::shared_ptr<const SheetFont> loaded = SheetFont::load();
    return *loaded;
}

PdfLayoutSettings settings(double fontSize = 14, bool twoColumns = false, qint64 preset = 1)
{
    return PdfLayoutSettings{fontSize, 10, PdfLayoutSettings::marginPointsForPreset(preset),
                             twoColumns};
}

QString rowText(const SheetRow &row)
{
    QString text;
    for (const SheetCharacter &character : row.characters)
        text.append(QChar(character.unit));
    return text;
}

QString symbolText(const SheetChordBox &box)
{
    QString text;
    for (const SheetCharacter &character : box.symbol)
        text.append(QChar(character.unit));
    return text;
}

// The text a reader copies out of a PDF.
QString pdfText(const QByteArray &pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
    text.write(pdf);
    text.closeWriteChannel();
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

Song songWithLines(int count, const QString &lyrics = QStringLiteral("la la la"))
{
    Song song;
    song.title = QStringLiteral("Flow");
    for (int i = 0; i < count; ++i)
        song.lines.append(LyricLine(lyrics, {{"C", 0}}));
    return song;
}

} // namespace

class TestChordSheetLayout : public QObject
{
    Q_OBJECT

private slots:
    // The sheet reads its glyphs from the font's tables itself; they must be
    // the very glyphs the font engine that draws them would pick.
    void glyphsAreTheFontEnginesOwn()
    {
        const auto font = SheetFont::load();
        QRawFont raw;
        raw.loadFromData(font->data(), 12, QFont::PreferNoHinting);
        QString units;
        for (char32_t unit = 0; unit < 0x10000; ++unit) {
            if (!QChar::isSurrogate(unit))
                units.append(QChar(char16_t(unit)));
        }
        const QList<quint32> engine = raw.glyphIndexesForString(units);
        QCOMPARE(engine.size(), units.size());
        qsizetype mapped = 0;
        for (qsizetype i = 0; i < units.size(); ++i) {
            const char16_t unit = units[i].unicode();
            if (font->glyphIndex(unit) != engine[i])
                QFAIL(qPrintable(QStringLiteral("U+%1: %2, the engine %3")
                                     .arg(quint32(unit), 4, 16, QChar(u'0'))
                                     .arg(font->glyphIndex(unit))
                                     .arg(engine[i])));
            mapped += engine[i] != 0;
        }
        QVERIFY2(mapped > 5000, qPrintable(QString::number(mapped))); // Latin and Japanese
    }

    // A damaged table is refused, never read past its end.
    void damagedFontTablesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("cmap");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no Unicode subtable")
            << QByteArray::fromHex("00000001000100000000000c000000060000");
        QTest::newRow("format 4 cut short")
            << QByteArray::fromHex("00000001000300010000000c0004002000000004");
        QTest::newRow("format 12 with groups past the end")
            << QByteArray::fromHex("000000010003000a0000000c000c00000000002800000000000003e8"
                                   "000000410000005a00000003");
    }
    void damagedFontTablesAreRefused()
    {
        QFETCH(QByteArray, cmap);
        FontTables::BmpGlyphs glyphs;
        QVERIFY(!FontTables::readBmpGlyphs(cmap, 100, glyphs));
        QVERIFY(FontTables::designAdvances(QByteArray(20, 0), QByteArray()).isEmpty());
    }

    void advanceWidths_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<double>("em");
        QTest::newRow("Latin") << QStringLiteral("A") << 0.5;
        QTest::newRow("space") << QStringLiteral(" ") << 0.5;
        QTest::newRow("hiragana") << QStringLiteral("\u3042") << 1.0;
        QTest::newRow("kanji") << QStringLiteral("\u4e00") << 1.0;
        QTest::newRow("ideographic space counts 1 em") << QStringLiteral("\u3000") << 1.0;
        QTest::newRow("combining accent") << QStringLiteral("\u0301") << 0.0;
        QTest::newRow("missing sharp sign") << QStringLiteral("\u266f") << 0.0;
        QTest::newRow("high surrogate alone") << QString(QChar(0xd83c)) << 0.0;
    }
    void advanceWidths()
    {
        QFETCH(QString, character);
        QFETCH(double, em);
        QCOMPARE(charAdvanceWidth(character[0].unicode(), font()), em);
    }

    void splitByWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<QList<int>>("rowStarts");
        // At 14 pt a Latin character is 7 pt wide, a kana 14 pt.
        QTest::newRow("empty") << QString() << 20.0 << QList<int>{0};
        QTest::newRow("a word wider than the row breaks inside")
            << QStringLiteral("abcdef") << 20.0 << QList<int>{0, 2, 4};
        QTest::newRow("exactly the width stays one row")
            << QStringLiteral("abcd") << 28.0 << QList<int>{0};
        QTest::newRow("one more character wraps")
            << QStringLiteral("abcde") << 28.0 << QList<int>{0, 4};
        QTest::newRow("whole words")
            << QStringLiteral("the lights come on") << 80.0 << QList<int>{0, 11};
        QTest::newRow("spaces hang at the row's end, never begin a row")
            << QStringLiteral("ab   cd") << 14.0 << QList<int>{0, 5};
        QTest::newRow("after a hyphen") << QStringLiteral("well-known") << 50.0 << QList<int>{0, 5};
        QTest::newRow("between CJK characters")
            << QStringLiteral("\u3042\u3044\u3046\u3048") << 30.0 << QList<int>{0, 2};
        QTest::newRow("accented words")
            << QStringLiteral("caf\u00e9 cr\u00e8me") << 50.0 << QList<int>{0, 5};
        QTest::newRow("wider than the row alone")
            << QStringLiteral("\u3042\u3044") << 10.0 << QList<int>{0, 1};
        QTest::newRow("missing characters take no width")
            << QStringLiteral("a\u266f\u266fb") << 14.0 << QList<int>{0};
        QTest::newRow("ideographic space")
            << QStringLiteral("a\u3000b") << 21.0 << QList<int>{0, 2};
    }
    void splitByWidth()
    {
        QFETCH(QString, text);
        QFETCH(double, maxWidth);
        QFETCH(QList<int>, rowStarts);
        const QList<VisualLine> rows = plimsy::splitByWidth(text, font(), maxWidth, 14);
        QCOMPARE(rows.size(), rowStarts.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].start, rowStarts[i]);
            const qsizetype end = i + 1 < rows.size() ? rowStarts[i + 1] : text.size();
            QCOMPARE(rows[i].end, end);
            QCOMPARE(rows[i].text, QStringView(text).sliced(rows[i].start, end - rows[i].start));
        }
    }

    void lyricLineGeometry()
    {
        const LyricLine line(QStringLiteral("abcd"), {{"Am7", 4}, {"C", 0}});
        const QList<SheetFlowPiece> pieces = buildLyricLine(line, font(), settings(), 499.28);
        QCOMPARE(pieces.size(), 1);
        const SheetFlowPiece &piece = pieces[0];
        QCOMPARE_NEAR(piece.height, 14 + 18 + 4.0);
        const SheetRow &row = piece.rows[0];
        QCOMPARE(row.box, QRectF(0, 0, 499.28, 36));
        // Clipped at the column's sides only: descenders are never cut.
        QCOMPARE(row.clip, QRectF(0, -14, 499.28, 64));
        // Characters: tops at fs * 9/7, x by advance widths, size fs.
        QCOMPARE(rowText(row), QString("abcd"));
        QCOMPARE_NEAR(row.characters[0].topLeft.x(), 0.0);
        QCOMPARE_NEAR(row.characters[1].topLeft.x(), 7.0);
        QCOMPARE_NEAR(row.characters[1].topLeft.y(), 18.0);
        QCOMPARE(row.characters[1].size, 14.0);
        // Chords sorted by index; the one at the length stands after the last
        // character.
        QCOMPARE(row.chordBoxes.size(), 2);
        QCOMPARE(symbolText(row.chordBoxes[0]), QString("C"));
        QCOMPARE_NEAR(row.chordBoxes[0].rect.left(), 0.0);
        const SheetChordBox &box = row.chordBoxes[1];
        QCOMPARE(symbolText(box), QString("Am7"));
        const double symbolSize = 10.0;
        QCOMPARE_NEAR(box.rect.left(), 28.0);
        QCOMPARE_NEAR(box.rect.top(), 2.0);
        QCOMPARE_NEAR(box.rect.width(), 3 * 0.5 * symbolSize + 8);
        QCOMPARE_NEAR(box.rect.height(), font().lineHeight() * symbolSize + 2);
        QCOMPARE_NEAR(box.symbol[0].topLeft.x(), 32.0);
        QCOMPARE_NEAR(box.symbol[0].topLeft.y(), 3.0);
        QCOMPARE_NEAR(box.symbol[2].topLeft.x(), 42.0);
        QCOMPARE(box.symbol[0].size, symbolSize);
    }

    void chordsFollowTheirCharactersAcrossRows()
    {
        // Eight 7-pt characters in 30 pt: rows "aa ", "bb ", "cc".
        const LyricLine line(QStringLiteral("aa bb cc"), {{"G", 8}, {"D", 3}, {"E", 6}});
        const QList<SheetFlowPiece> pieces = buildLyricLine(line, font(), settings(), 30);
        QCOMPARE(pieces.size(), 3);
        QCOMPARE(rowText(pieces[1].rows[0]), QString("bb "));
        QCOMPARE(pieces[1].rows[0].chordBoxes.size(), 1);
        QCOMPARE_NEAR(pieces[1].rows[0].chordBoxes[0].rect.left(), 0.0);
        const QList<SheetChordBox> &last = pieces[2].rows[0].chordBoxes;
        QCOMPARE(last.size(), 2);
        QCOMPARE(symbolText(last[0]), QString("E"));
        QCOMPARE_NEAR(last[0].rect.left(), 0.0);
        QCOMPARE(symbolText(last[1]), QString("G"));
        QCOMPARE_NEAR(last[1].rect.left(), 15.0); // beside E's box, not over it
        // A row without chords has no chord band: its lyric is at its top.
        QVERIFY(pieces[0].rows[0].chordBoxes.isEmpty());
        QCOMPARE_NEAR(pieces[0].height, 14 + 4.0);
        QCOMPARE_NEAR(pieces[0].rows[0].characters[0].topLeft.y(), 0.0);
        QCOMPARE_NEAR(pieces[1].height, 36.0);
    }

    // Chords that would overlap spread the lyric under them; one that would
    // pass the right edge takes its word to the next row. No two boxes of a
    // row overlap, and every box is inside the column.
    void crowdedChordsSpreadAndBreak_data()
    {
        QTest::addColumn<QString>("lyrics");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QStringList>("symbols");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("long chord over short ones")
            << QStringLiteral("In the lights of the harbour we came home")
            << QList<int>{0, 3, 7, 10} << QStringList{"F#m7-5/C#", "Gm", "Cm", "Bbmaj7"} << 499.28
            << QStringList{"In the lights of the harbour we came home"};
        QTest::newRow("chord at the edge moves its word")
            << QStringLiteral("aaaa bbbb") << QList<int>{8} << QStringList{"Bbmaj7"} << 66.0
            << QStringList{"aaaa ", "bbbb"};
        QTest::newRow("a chord on every character")
            << QStringLiteral("abcdefgh") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
            << QStringList{"Dm", "Dm", "Dm", "Dm", "Dm", "Dm", "Dm", "Dm"} << 60.0
            << QStringList{"abc", "def", "gh"};
        // A row never begins with a space: a chord on the space where the
        // row breaks goes down with the word after it.
        QTest::newRow("chord on the space at the break")
            << QStringLiteral("aaaa bbbb") << QList<int>{4} << QStringList{"C"} << 45.0
            << QStringList{"aaaa ", "bbbb"};
        QTest::newRow("chord on the space passing the edge")
            << QStringLiteral("aaaa bbbb") << QList<int>{4} << QStringList{"C"} << 40.0
            << QStringList{"aaaa ", "bbbb"};
        QTest::newRow("outside the text") << QStringLiteral("ab") << QList<int>{-1, 9}
                                          << QStringList{"Dm", "G"} << 499.28 << QStringList{"ab"};
    }
    void crowdedChordsSpreadAndBreak()
    {
        QFETCH(QString, lyrics);
        QFETCH(QList<int>, indexes);
        QFETCH(QStringList, symbols);
        QFETCH(double, width);
        QFETCH(QStringList, rows);
        LyricLine line(lyrics);
        for (qsizetype i = 0; i < indexes.size(); ++i)
            line.chords.append(Chord{symbols[i], indexes[i]});
        const QList<SheetFlowPiece> pieces = buildLyricLine(line, font(), settings(), width);
        QStringList drawnRows;
        qsizetype chordCount = 0;
        for (const SheetFlowPiece &piece : pieces) {
            const SheetRow &row = piece.rows[0];
            drawnRows.append(rowText(row));
            chordCount += row.chordBoxes.size();
            for (qsizetype b = 0; b < row.chordBoxes.size(); ++b) {
                const QRectF box = row.chordBoxes[b].rect;
                QVERIFY(box.left() >= -tolerance && box.right() <= width + tolerance);
                for (qsizetype other = 0; other < b; ++other)
                    QVERIFY(!box.intersects(row.chordBoxes[other].rect));
            }
            // Every chord still stands over its own character: the box's left
            // edge is that character's left edge.
            for (const SheetChordBox &box : row.chordBoxes) {
                const bool overACharacter =
                    std::any_of(row.characters.cbegin(), row.characters.cend(),
                                [&](const SheetCharacter &c) {
                                    return near(c.topLeft.x(), box.rect.left());
                                }) ||
                    box.rect.left() >= row.characters.constLast().topLeft.x();
                QVERIFY(overACharacter);
            }
            // Whatever was spread, the lyric itself stays inside the column.
            for (const SheetCharacter &character : row.characters)
                QVERIFY(character.topLeft.x() < width);
        }
        QCOMPARE(chordCount, indexes.size());
        QCOMPARE(drawnRows, rows);
        if (QByteArray(QTest::currentDataTag()).startsWith("chord on the space")) {
            QVERIFY(pieces[0].rows[0].chordBoxes.isEmpty());
            QCOMPARE_NEAR(pieces[1].rows[0].chordBoxes.value(0).rect.left(), 0.0);
        }
        if (QTest::currentDataTag() == QByteArray("outside the text")) {
            // Before the start: at the start; past the end: one space's
            // width after the last character, like a chord on a space there.
            const SheetRow &row = pieces[0].rows[0];
            QCOMPARE_NEAR(row.chordBoxes[0].rect.left(), 0.0);
            QCOMPARE_NEAR(row.chordBoxes[1].rect.left(), 14.0 + 7.0);
        }
    }

    void chordsOverTheRightCharacterInAnyScript_data()
    {
        QTest::addColumn<QString>("lyrics");
        QTest::addColumn<int>("charIndex");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("Japanese") << QStringLiteral("\u3055\u304f\u3089") << 2 << 28.0
                                  << QStringLiteral("\u3055\u304f\u3089");
        QTest::newRow("combining accent sits on its letter")
            << QStringLiteral("cafe\u0301 au") << 6 << 35.0 << QStringLiteral("caf\u00e9 au");
        QTest::newRow("accent without a precomposed letter")
            << QStringLiteral("q\u0301x") << 2 << 7.0 << QStringLiteral("q\u0301x");
        QTest::newRow("ideographic space")
            << QStringLiteral("\u3000x") << 1 << 14.0 << QStringLiteral("x");
        QTest::newRow("two chords on one index")
            << QStringLiteral("abc") << 1 << 7.0 << QStringLiteral("abc");
    }
    void chordsOverTheRightCharacterInAnyScript()
    {
        QFETCH(QString, lyrics);
        QFETCH(int, charIndex);
        QFETCH(double, x);
        QFETCH(QString, drawn);
        const LyricLine line(lyrics, {{"C", charIndex}, {"D", charIndex}});
        const SheetRow row = buildLyricLine(line, font(), settings(), 499.28)[0].rows[0];
        QCOMPARE(rowText(row), drawn);
        QCOMPARE(row.chordBoxes.size(), 2);
        QCOMPARE_NEAR(row.chordBoxes[0].rect.left(), x);
        // The second chord on that character stands beside the first.
        QCOMPARE_NEAR(row.chordBoxes[1].rect.left(), row.chordBoxes[0].rect.right() + 2);
        if (QTest::currentDataTag() == QByteArray("accent without a precomposed letter")) {
            // Drawn at the x of the letter it belongs to, where the font's
            // marks are designed to sit.
            QCOMPARE_NEAR(row.characters[1].topLeft.x(), 0.0);
            QCOMPARE_NEAR(row.characters[2].topLeft.x(), 7.0);
        }
    }

    // The plain style: chords as bold text without boxes, close to their
    // characters, in a band of the chord's size and a point; a song takes
    // fewer rows' height than with chips.
    void plainChordsHaveNoBoxes()
    {
        const LyricLine line(QStringLiteral("Are you going"), {{"Am", 0}, {"G", 8}});
        PdfLayoutSettings plain = settings();
        plain.chordStyle = ChordStyle::Plain;
        const SheetFlowPiece chips = buildLyricLine(line, font(), settings(), 499.28)[0];
        const SheetFlowPiece bare = buildLyricLine(line, font(), plain, 499.28)[0];
        const SheetRow &row = bare.rows[0];
        QCOMPARE(row.chordBoxes.size(), 2);
        for (const SheetChordBox &box : row.chordBoxes) {
            QVERIFY(box.plain && box.bold);
            QCOMPARE_NEAR(box.rect.top(), 0.0);
        }
        // Over its character, with no padding before it.
        QCOMPARE_NEAR(row.chordBoxes[0].rect.left(), 0.0);
        QCOMPARE_NEAR(row.chordBoxes[0].symbol[0].topLeft.x(), 0.0);
        const LyricLineMetrics metrics(settings().fontSize, ChordStyle::Plain);
        QCOMPARE_NEAR(metrics.chordBandHeight(), metrics.chordSymbolSize() + 1.0);
        QVERIFY(bare.height < chips.height);
        for (const SheetChordBox &box : chips.rows[0].chordBoxes)
            QVERIFY(!box.plain && !box.bold);
    }

    // A proportional face measures each letter by its own width; its
    // headings and plain chords are in its own bold; tablature stays
    // monospaced, its columns lined up.
    void facesMeasureAndEmbolden()
    {
        const std::shared_ptr<const SheetFont> sans = SheetFont::load(SheetTypeface::Sans);
        QCOMPARE(sans->typeface(), SheetTypeface::Sans);
        QVERIFY(sans->bold() && sans->bold()->isBold());
        QVERIFY(font().bold() && font().bold()->isBold());
        const QString words = QStringLiteral("Lights along the harbour");
        const double sansWidth = charXPos(words, words.size(), *sans, 12);
        const double monoWidth = charXPos(words, words.size(), font(), 12);
        QVERIFY2(sansWidth < monoWidth,
                 qPrintable(QStringLiteral("%1 against %2").arg(sansWidth).arg(monoWidth)));

        Song song;
        LyricLine first(words, {{"C", 0}});
        first.sectionStart = SectionStart{SectionKind::Verse, QStringLiteral("Verse 1")};
        song.lines.append(first);
        LyricLine tab(QStringLiteral("e|-0-|"));
        tab.sectionStart = SectionStart{SectionKind::Tab, QString()};
        song.lines.append(tab);
        PdfLayoutSettings plain = settings();
        plain.chordStyle = ChordStyle::Plain;
        plain.typeface = SheetTypeface::Sans;
        const ChordSheetLayout layout = layOutSheet(song, *sans, plain);
        const auto rowOf = [&](const QString &text) -> const SheetRow * {
            for (const SheetRow &row : layout.pages[0].rows) {
                QString shown;
                for (const SheetCharacter &character : row.characters)
                    shown += QChar(character.unit);
                if (shown == text)
                    return &row;
            }
            return nullptr;
        };
        const SheetRow *heading = rowOf(QStringLiteral("Verse 1"));
        QVERIFY(heading && heading->boldFace);
        QCOMPARE(heading->characters[0].glyph, sans->bold()->glyphIndex(u'V'));
        const SheetRow *lyric = rowOf(words);
        QVERIFY(lyric && !lyric->boldFace && lyric->chordBoxes[0].boldFace);
        QCOMPARE(lyric->chordBoxes[0].symbol[0].glyph, sans->bold()->glyphIndex(u'C'));
        const SheetRow *tabRow = rowOf(QStringLiteral("e|-0-|"));
        QVERIFY(tabRow && tabRow->monospaced);
        const double cell = tabRow->characters[1].topLeft.x() - tabRow->characters[0].topLeft.x();
        for (qsizetype i = 1; i < tabRow->characters.size(); ++i)
            QCOMPARE_NEAR(tabRow->characters[i].topLeft.x() - tabRow->characters[i - 1].topLeft.x(),
                          cell);
    }

    // A word spread apart by its chords is joined by a dash in the gap (a
    // gap at a space is left open) and named whole, so that it is copied
    // out of the PDF as one word.
    void wordsSpreadApartAreJoined()
    {
        const LyricLine word(QStringLiteral("lights on"), {{"F#m7-5/C#", 0}, {"Gm", 2}, {"C", 7}});
        const QList<SheetFlowPiece> pieces = buildLyricLine(word, font(), settings(), 499.28);
        QCOMPARE(pieces[0].rules.size(), 1);
        QCOMPARE(pieces[0].rows[0].textSpans.size(), 1);
        QCOMPARE(pieces[0].rows[0].textSpans[0].text, QStringLiteral("lights"));
        QCOMPARE(pieces[0].rows[0].textSpans[0].count, 6);
        Song spread;
        spread.lines = {word, LyricLine(QStringLiteral("into the night"),
                                        {{"C", 0}, {"Am", 2}, {"F", 2}, {"C", 3}})};
        const QString copied = pdfText(buildChordSheetPdfBytes(spread, settings()).bytes);
        QVERIFY2(copied.contains(QStringLiteral("lights on")) &&
                     copied.contains(QStringLiteral("into the night")),
                 qPrintable(copied));
        const SheetRule &dash = pieces[0].rules[0];
        const SheetRow &row = pieces[0].rows[0];
        // Between "li" and "ghts", at hyphen height, no longer than a hyphen.
        QVERIFY(dash.from.x() > row.characters[1].topLeft.x() + 7);
        QVERIFY(dash.to.x() < row.characters[2].topLeft.x());
        QVERIFY(dash.to.x() - dash.from.x() <= 0.4 * 14 + tolerance);
        QVERIFY(dash.from.y() > 18 && dash.from.y() < 18 + 14);

        // In right-to-left text a gap opened at the last letter of a word
        // (its left edge) lies between the words: no dash there.
        const LyricLine arabic(QStringLiteral("مرحبا بالعالم"),
                               {{"C", 0}, {"F#m7-5/C#", 4}, {"Bb", 5}});
        QCOMPARE(buildLyricLine(arabic, font(), settings(), 499.28)[0].rules.size(), 0);
    }

    // Each part of a song's shape as the sheet sets it: the rows of line 1
    // (after a plain line 0) in their style, their chord boxes, and the
    // rules drawn beside or around them.
    void songShapeOnTheSheet_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("texts"); // the line's rows, in order
        QTest::addColumn<int>("style");         // of the last row
        QTest::addColumn<int>("rules");         // drawn for the line
        QTest::addColumn<int>("boxes");         // chord boxes, plain ones too
        QTest::newRow("a labelled section: its heading once, bold")
            << "section" << QStringList{"Verse 2", "la la"} << int(SheetRow::Style::Regular) << 0
            << 1;
        QTest::newRow("a chorus: a bar beside each row and gap")
            << "chorus" << QStringList{"la la"} << int(SheetRow::Style::Regular) << 3 << 1;
        QTest::newRow("a chorus's blank line: the bar runs on past it")
            << "chorus with a blank" << QStringList{"la la"} << int(SheetRow::Style::Regular) << 5
            << 1;
        QTest::newRow("a comment in italics, no chord band")
            << "comment" << QStringList{"softly"} << int(SheetRow::Style::Italic) << 0 << 0;
        QTest::newRow("a boxed comment in a thin box")
            << "boxed" << QStringList{"twice"} << int(SheetRow::Style::Italic) << 4 << 0;
        QTest::newRow("a recall prints its label")
            << "recall" << QStringList{"Chorus"} << int(SheetRow::Style::Italic) << 0 << 0;
        QTest::newRow("an annotation without a box")
            << "annotation" << QStringList{"la la"} << int(SheetRow::Style::Regular) << 0 << 2;
    }
    void songShapeOnTheSheet()
    {
        QFETCH(QString, what);
        QFETCH(QStringList, texts);
        QFETCH(int, style);
        QFETCH(int, rules);
        QFETCH(int, boxes);
        Song song;
        song.title = QStringLiteral("Shape");
        song.lines.append(LyricLine(QStringLiteral("first")));
        LyricLine line(QStringLiteral("la la"), {{"C", 0}});
        if (what == u"section") {
            line.sectionStart = SectionStart{SectionKind::Verse, QStringLiteral("Verse 2")};
        } else if (what.startsWith(u"chorus")) {
            line.sectionStart = SectionStart{SectionKind::Chorus, QString()};
            song.lines.append(line); // two lines: a gap between them
            if (what.endsWith(u"blank"))
                song.lines.append(LyricLine());
            line.sectionStart.reset();
            line.sectionEnd = true;
        } else if (what == u"comment" || what == u"boxed" || what == u"recall") {
            line = LyricLine(what == u"comment" ? QStringLiteral("softly")
                             : what == u"boxed" ? QStringLiteral("twice")
                                                : QString());
            line.type = what == u"comment" ? LineType::ItalicComment
                        : what == u"boxed" ? LineType::BoxedComment
                                           : LineType::ChorusRecall;
        } else if (what == u"annotation") {
            line.annotations = {{QStringLiteral("riff"), 0}};
        }
        song.lines.append(line);
        const ChordSheetLayout layout = ChordSheetLayoutBuilder(font(), settings()).build(song);
        const qsizetype index = song.lines.size() - 1;
        QStringList drawn;
        const SheetRow *last = nullptr;
        const SheetRow *before = nullptr; // the row drawn before the line's last
        int boxCount = 0;
        const SheetRow *previous = nullptr;
        for (const SheetRow &row : layout.pages[0].rows) {
            const SheetRow *was = previous;
            previous = &row;
            if (row.line != index)
                continue;
            drawn.append(rowText(row));
            last = &row;
            before = was;
            boxCount += int(row.chordBoxes.size());
            for (const SheetChordBox &box : row.chordBoxes)
                QCOMPARE(box.plain, symbolText(box) == u"riff");
        }
        QCOMPARE(drawn, texts);
        QCOMPARE(int(last->style), style);
        if (what == u"section")
            QCOMPARE(int(before->style), int(SheetRow::Style::Bold));
        QCOMPARE(boxCount, boxes);
        // Rules beyond the header's: the chorus bar stands left of the
        // lyric area, in the margin.
        QList<SheetRule> drawnRules = layout.pages[0].rules.mid(1);
        QCOMPARE(int(drawnRules.size()), rules);
        if (what.startsWith(u"chorus")) {
            for (const SheetRule &rule : drawnRules)
                QVERIFY(rule.from.x() < PdfLayoutSettings::marginPointsForPreset(1));
        }
    }

    // A recall prints "Chorus" in italics, or with "Repeat choruses in
    // full" the chorus before it again, bar and all; before any chorus only
    // its label.
    void recallsRepeatTheirChorus()
    {
        Song song;
        song.title = QStringLiteral("Recall");
        LyricLine recallFirst;
        recallFirst.type = LineType::ChorusRecall;
        LyricLine one(QStringLiteral("sing it low"), {{"C", 0}});
        one.sectionStart = SectionStart{SectionKind::Chorus, QStringLiteral("Chorus")};
        LyricLine two(QStringLiteral("sing it slow"));
        two.sectionEnd = true;
        LyricLine recall;
        recall.type = LineType::ChorusRecall;
        song.lines = {recallFirst, one, two, LyricLine(QStringLiteral("verse")), recall};
        const auto textsOf = [&song](bool full) {
            PdfLayoutSettings fullSettings = settings();
            fullSettings.repeatChoruses = full;
            const ChordSheetLayout layout =
                ChordSheetLayoutBuilder(font(), fullSettings).build(song);
            QStringList texts;
            for (const SheetRow &row : layout.pages[0].rows) {
                if (row.line >= 0)
                    texts.append(rowText(row));
            }
            return std::pair{texts, layout.pages[0].rules.size()};
        };
        const auto [labels, labelRules] = textsOf(false);
        QCOMPARE(labels, (QStringList{"Chorus", "Chorus", "sing it low", "sing it slow", "verse",
                                      "Chorus"}));
        const auto [full, fullRules] = textsOf(true);
        QCOMPARE(full, (QStringList{"Chorus", "Chorus", "sing it low", "sing it slow", "verse",
                                    "sing it low", "sing it slow"}));
        QCOMPARE(fullRules, labelRules + 3); // the bar beside the chorus again
    }

    // A tab block: its lines close together, never wrapped, smaller when
    // wider than the column; a page break starts a page; subtitle and
    // artist stand under the title.
    void tabBlocksPageBreaksAndHeader()
    {
        Song song;
        song.title = QStringLiteral("Shape");
        song.subtitle = QStringLiteral("live");
        song.artist = QStringLiteral("The Band");
        LyricLine wide(QStringLiteral("e|") + QString(200, u'-') + u'|');
        wide.sectionStart = SectionStart{SectionKind::Tab, QString()};
        LyricLine narrow(QStringLiteral("B|--1--|"));
        narrow.sectionEnd = true;
        LyricLine later(QStringLiteral("on the next page"));
        later.pageBreak = true;
        song.lines = {wide, narrow, later};
        const ChordSheetLayout layout = ChordSheetLayoutBuilder(font(), settings()).build(song);
        QCOMPARE(layout.pages.size(), 2);
        QStringList header;
        const SheetRow *tabRows[2] = {};
        for (const SheetRow &row : layout.pages[0].rows) {
            if (row.line < 0)
                header.append(rowText(row));
            else if (row.line < 2)
                tabRows[row.line] = &row;
        }
        QCOMPARE(header.mid(0, 3), (QStringList{"Shape", "live", "The Band"}));
        QVERIFY(tabRows[0] && tabRows[1]);
        QCOMPARE(rowText(*tabRows[0]).size(), 203); // one row, whole
        const double right = tabRows[0]->characters.last().topLeft.x();
        QVERIFY(right < 48 + 499.28);
        QVERIFY(tabRows[0]->characters[0].size < 14); // shrunk to fit
        QCOMPARE(tabRows[1]->characters[0].size, 14.0);
        // Close together: no line gap between the two.
        QVERIFY(tabRows[1]->box.top() - tabRows[0]->box.bottom() < 1);
        bool onPageTwo = false;
        for (const SheetRow &row : layout.pages[1].rows)
            onPageTwo = onPageTwo || row.line == 2;
        QVERIFY(onPageTwo);

        // In two columns a new page is a new page, or a new column if asked.
        PdfLayoutSettings columns = settings(14, true);
        QCOMPARE(ChordSheetLayoutBuilder(font(), columns).build(song).pages.size(), 2);
        columns.pageBreakColumns = true;
        const ChordSheetLayout inColumns = ChordSheetLayoutBuilder(font(), columns).build(song);
        QCOMPARE(inColumns.pages.size(), 1);
        double leftOfLater = 0;
        for (const SheetRow &row : inColumns.pages[0].rows) {
            if (row.line == 2)
                leftOfLater = row.box.left();
        }
        QVERIFY(leftOfLater > 48 + 499.28 / 2);
    }

    // A diagram for each chord used, in order of first use, above the lyrics
    // (which move down for them), below them on the last page, or in a
    // column at the right (the lyrics narrower for it).
    void chordDiagrams_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<DiagramPlacement>("placement");
        QTest::addColumn<int>("diagrams");
        QTest::newRow("none") << QString() << DiagramPlacement::Top << 0;
        QTest::newRow("guitar on top") << "guitar" << DiagramPlacement::Top << 4;
        QTest::newRow("ukulele at the bottom") << "ukulele" << DiagramPlacement::Bottom << 4;
        QTest::newRow("mandolin at the right") << "mandolin" << DiagramPlacement::Right << 4;
    }
    void chordDiagrams()
    {
        QFETCH(QString, instrument);
        QFETCH(DiagramPlacement, placement);
        QFETCH(int, diagrams);
        Song song;
        song.title = QStringLiteral("Four");
        const QString words = QStringLiteral("la ").repeated(150).trimmed();
        song.lines = {LyricLine(words, {{"G", 0}, {"C", 4}, {"D", 8}, {"Em", 14}, {"G", 20}})};
        PdfLayoutSettings with = settings();
        with.diagramInstrument = instrument;
        with.diagramPlacement = placement;
        const ChordSheetLayout plain = ChordSheetLayoutBuilder(font(), settings()).build(song);
        const ChordSheetLayout layout = ChordSheetLayoutBuilder(font(), with).build(song);
        const auto lyricBox = [](const ChordSheetLayout &sheet) {
            QRectF box;
            for (const SheetRow &row : sheet.pages.first().rows) {
                if (row.line == 0)
                    box = box.united(row.box);
            }
            return box;
        };
        QStringList names;
        QPointF nameAt;
        for (const SheetRow &row : layout.pages.last().rows) {
            const QString text = rowText(row);
            if (row.line < 0 && QStringList{"G", "C", "D", "Em"}.contains(text)) {
                names.append(text);
                nameAt = row.characters.first().topLeft;
            }
        }
        QCOMPARE(names.size(), diagrams);
        if (diagrams == 0)
            return;
        QCOMPARE(names, (QStringList{"G", "C", "D", "Em"}));
        const QRectF lyrics = lyricBox(layout);
        const QRectF plainLyrics = lyricBox(plain);
        switch (placement) {
        case DiagramPlacement::Bottom:
            QCOMPARE(lyrics, plainLyrics);
            QVERIFY(nameAt.y() > lyrics.bottom());
            break;
        case DiagramPlacement::Right:
            QCOMPARE(lyrics.top(), plainLyrics.top());
            QVERIFY(plainLyrics.right() > nameAt.x()); // the lyrics wrap narrower
            QVERIFY(lyrics.right() < nameAt.x());
            break;
        default:
            QVERIFY(lyrics.top() > plainLyrics.top() + 40);
            QVERIFY(nameAt.y() < lyrics.top());
        }
    }

    // A left-handed player's diagram is the right-handed one mirrored.
    void leftHandedDiagramsAreMirrored()
    {
        const Fingering f = *Fingering::fromFrets({-1, 3, 2, 0, 1, 0});
        const ChordDiagramShape right(f, 6, false);
        const ChordDiagramShape left(f, 6, true);
        const auto mirrored = [&](QPointF p) { return QPointF(right.gridWidth() - p.x(), p.y()); };
        const auto key = [](const SheetRule &r) {
            const QPointF a = r.from.x() <= r.to.x() ? r.from : r.to;
            const QPointF b = r.from.x() <= r.to.x() ? r.to : r.from;
            return QStringLiteral("%1,%2-%3,%4/%5")
                .arg(qRound(a.x() * 100))
                .arg(qRound(a.y() * 100))
                .arg(qRound(b.x() * 100))
                .arg(qRound(b.y() * 100))
                .arg(r.width);
        };
        QStringList expected;
        for (SheetRule rule : right.rules({})) {
            rule.from = mirrored(rule.from);
            rule.to = mirrored(rule.to);
            expected.append(key(rule));
        }
        QStringList drawn;
        for (const SheetRule &rule : left.rules({}))
            drawn.append(key(rule));
        expected.sort();
        drawn.sort();
        QCOMPARE(drawn, expected);
        QVERIFY(drawn != [&] {
            QStringList plain;
            for (const SheetRule &rule : right.rules({}))
                plain.append(key(rule));
            plain.sort();
            return plain;
        }());
    }

    // A line of chords alone is its chord band; a blank line is half a row
    // and only spacing.
    void chordsOnlyAndBlankLines_data()
    {
        QTest::addColumn<QString>("lyrics");
        QTest::addColumn<bool>("withChord");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("chords");
        QTest::addColumn<bool>("spacing");
        QTest::newRow("empty with a chord") << QString() << true << 18.0 << 1 << false;
        QTest::newRow("spaces with a chord")
            << QStringLiteral("    ") << true << 18.0 << 1 << false;
        QTest::newRow("empty") << QString() << false << 18.0 << 0 << true;
        QTest::newRow("spaces") << QStringLiteral("  ") << false << 18.0 << 0 << true;
        QTest::newRow("words") << QStringLiteral("la") << false << 18.0 << 0 << false;
    }
    void chordsOnlyAndBlankLines()
    {
        QFETCH(QString, lyrics);
        QFETCH(bool, withChord);
        QFETCH(double, height);
        QFETCH(int, chords);
        QFETCH(bool, spacing);
        LyricLine line(lyrics);
        if (withChord)
            line.chords.append(Chord{"C", 2});
        const QList<SheetFlowPiece> pieces = buildLyricLine(line, font(), settings(), 499.28);
        QCOMPARE(pieces.size(), 1);
        QCOMPARE_NEAR(pieces[0].height, height);
        QCOMPARE(pieces[0].isGap, spacing);
        const qsizetype drawn = pieces[0].rows.isEmpty() ? 0 : pieces[0].rows[0].chordBoxes.size();
        QCOMPARE(drawn, chords);
        if (withChord)
            QVERIFY(pieces[0].rows[0].characters.isEmpty());
    }

    void sizesFollowTheFontSize_data()
    {
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<double>("symbolSize");
        QTest::newRow("5") << 5.0 << 5 + 45.0 / 7 + 4 << 25.0 / 7;
        QTest::newRow("14") << 14.0 << 36.0 << 10.0;
        QTest::newRow("20") << 20.0 << 20 + 180.0 / 7 + 4 << 100.0 / 7;
    }
    void sizesFollowTheFontSize()
    {
        QFETCH(double, fontSize);
        QFETCH(double, rowHeight);
        QFETCH(double, symbolSize);
        const LyricLine line(QStringLiteral("a"), {{"C", 0}});
        const SheetFlowPiece piece = buildLyricLine(line, font(), settings(fontSize), 499.28)[0];
        QCOMPARE_NEAR(piece.height, rowHeight);
        QCOMPARE_NEAR(piece.rows[0].chordBoxes[0].symbol[0].size, symbolSize);
        QCOMPARE_NEAR(piece.rows[0].characters[0].topLeft.y(), fontSize * 9 / 7);
    }

    void headerTitleCreditsAndRule_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lyricist");
        QTest::addColumn<QString>("composer");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("credits");
        QTest::newRow("untitled, no credits") << ""
                                              << ""
                                              << ""
                                              << "(Untitled)"
                                              << "";
        QTest::newRow("spaces are a title") << "  "
                                            << ""
                                            << ""
                                            << "  "
                                            << "";
        QTest::newRow("both credits") << "Song"
                                      << "A"
                                      << "B"
                                      << "Song"
                                      << "Words by A    Music by B";
        QTest::newRow("lyricist only") << "Song"
                                       << "A"
                                       << ""
                                       << "Song"
                                       << "Words by A";
        QTest::newRow("composer only") << "Song"
                                       << ""
                                       << "B"
                                       << "Song"
                                       << "Music by B";
    }
    void headerTitleCreditsAndRule()
    {
        QFETCH(QString, title);
        QFETCH(QString, lyricist);
        QFETCH(QString, composer);
        QFETCH(QString, shownTitle);
        QFETCH(QString, credits);
        Song song;
        song.title = title;
        song.lyricist = lyricist;
        song.composer = composer;
        song.lines.append(LyricLine(QStringLiteral("x")));
        const ChordSheetLayout layout = ChordSheetLayoutBuilder(font(), settings()).build(song);
        QCOMPARE(layout.pages.size(), 1);
        const SheetPage &page = layout.pages[0];

        const QString drawnTitle = rowText(page.rows[0]);
        QCOMPARE(drawnTitle, shownTitle);
        if (!drawnTitle.isEmpty()) {
            QCOMPARE_NEAR(page.rows[0].characters[0].topLeft.x(), 48.0);
            QCOMPARE_NEAR(page.rows[0].characters[0].topLeft.y(), 48.0);
            QCOMPARE(page.rows[0].characters[0].size, 18.0);
        }
        double headerHeight = font().lineHeight() * 18;
        if (!credits.isEmpty()) {
            const SheetRow &creditRow = page.rows[1];
            QCOMPARE(rowText(creditRow), credits);
            QCOMPARE(creditRow.characters[0].size, 9.0);
            QCOMPARE_NEAR(creditRow.characters[0].topLeft.y(), 48 + headerHeight + 4);
            // "Words by A" then four spaces: "Music" starts 14 characters in.
            if (credits.contains(u'W') && credits.contains(u'M'))
                QCOMPARE_NEAR(creditRow.characters[14].topLeft.x(), 48 + 14 * 4.5);
            headerHeight += 4 + font().lineHeight() * 9;
        }
        QCOMPARE(page.rules.size(), 1);
        QCOMPARE_NEAR(page.rules[0].from.y(), 48 + headerHeight + 12 + 0.5);
        QCOMPARE_NEAR(page.rules[0].from.x(), 48.0);
        QCOMPARE_NEAR(page.rules[0].to.x(), 48 + 499.2755905511811);
        QCOMPARE(page.rules[0].width, 0.5);
        const SheetRow &firstLine = page.rows.last();
        QCOMPARE_NEAR(firstLine.box.top(), 48 + headerHeight + 12 + 1 + 16);
        QCOMPARE_NEAR(firstLine.box.left(), 48.0);
    }

    void marginPresets_data()
    {
        QTest::addColumn<qint64>("preset");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("contentWidth");
        QTest::addColumn<double>("columnWidth");
        QTest::newRow("narrow") << qint64(0) << 24.0 << 547.28 << 265.64;
        QTest::newRow("normal") << qint64(1) << 48.0 << 499.28 << 241.64;
        QTest::newRow("wide") << qint64(2) << 72.0 << 451.28 << 217.64;
        QTest::newRow("7 is wide") << qint64(7) << 72.0 << 451.28 << 217.64;
        QTest::newRow("-1 is narrow") << qint64(-1) << 24.0 << 547.28 << 265.64;
    }
    void marginPresets()
    {
        QFETCH(qint64, preset);
        QFETCH(double, margin);
        QFETCH(double, contentWidth);
        QFETCH(double, columnWidth);
        Song song = songWithLines(2);
        song.layout.marginPreset = preset;
        const PdfLayoutSettings fromSong = PdfLayoutSettings::fromSong(song);
        QCOMPARE(fromSong.marginPoints, margin);
        const ChordSheetLayoutBuilder builder(font(), fromSong);
        QVERIFY(std::abs(builder.contentWidth() - contentWidth) < 0.005);
        QVERIFY(std::abs(builder.columnWidth() - columnWidth) < 0.005);
        const ChordSheetLayout layout = builder.build(song);
        QCOMPARE_NEAR(layout.pages[0].rows.last().box.left(), margin);
        QCOMPARE_NEAR(layout.pages[0].rows.last().box.width(), builder.contentWidth());
    }

    void twoColumnsSideBySide()
    {
        Song song = songWithLines(5);
        song.lines[3].isColumnBreak = true;
        for (int i = 0; i < 5; ++i)
            song.lines[i].lyrics = QString(1, QChar(u'a' + i));
        const ChordSheetLayoutBuilder builder(font(), settings(14, true));
        const ChordSheetLayout layout = builder.build(song);
        QCOMPARE(layout.pages.size(), 1);
        const QList<SheetRow> &rows = layout.pages[0].rows;
        const SheetRow &lineA = rows[rows.size() - 5];
        const SheetRow &lineD = rows[rows.size() - 2];
        QCOMPARE(rowText(lineA), QString("a"));
        QCOMPARE(rowText(lineD), QString("d"));
        QCOMPARE_NEAR(lineD.box.left(), 48 + builder.columnWidth() + 16);
        QCOMPARE_NEAR(lineD.box.top(), lineA.box.top());
        QCOMPARE_NEAR(lineA.box.width(), builder.columnWidth());
        // One column: the break flag changes nothing.
        const ChordSheetLayout single = ChordSheetLayoutBuilder(font(), settings()).build(song);
        for (const SheetRow &row : single.pages[0].rows.mid(single.pages[0].rows.size() - 5))
            QCOMPARE_NEAR(row.box.left(), 48.0);
    }

    void longSongsFlowWithoutCuttingVisualLines()
    {
        // Wrapped lines (three rows each) so that a block continues on the next page.
        const Song song = songWithLines(40, QString(150, u'a'));
        const ChordSheetLayoutBuilder builder(font(), settings());
        const ChordSheetLayout layout = builder.build(song);
        QVERIFY(layout.pages.size() >= 3);
        int lyricRows = 0;
        bool continuedBlock = false;
        for (const SheetPage &page : layout.pages) {
            for (const SheetRow &row : page.rows) {
                if (row.box.isEmpty())
                    continue;
                ++lyricRows;
                QVERIFY(row.box.top() >= 48 - tolerance);
                QVERIFY(row.box.bottom() <= 48 + builder.contentHeight() + tolerance);
            }
            // A page that starts with the second or third row of a line.
            const SheetRow &first = page.rows.first();
            continuedBlock = continuedBlock || (first.chordBoxes.isEmpty() && !first.box.isEmpty());
        }
        QCOMPARE(lyricRows, 40 * 3);
        QVERIFY(continuedBlock);
    }

    // Two columns run over as many pages as the song needs: on each page
    // the left column, then the right, in the song's order; the last page's
    // columns are evened out.
    void twoColumnsFlowOverPagesInReadingOrder()
    {
        Song song;
        song.title = QStringLiteral("Long");
        for (int i = 0; i < 90; ++i)
            song.lines.append(LyricLine(QStringLiteral("line %1").arg(i), {{"C", 0}}));
        const ChordSheetLayoutBuilder builder(font(), settings(14, true));
        const ChordSheetLayout layout = builder.build(song);
        QVERIFY(layout.pages.size() >= 3);
        QStringList read;
        const double rightX = 48 + builder.columnWidth() + 16;
        for (const SheetPage &page : layout.pages) {
            QStringList left, right;
            for (const SheetRow &row : page.rows) {
                if (row.box.isEmpty())
                    continue;
                QVERIFY(row.box.width() <= builder.columnWidth() + tolerance);
                QVERIFY(row.box.bottom() <= 48 + builder.contentHeight() + tolerance);
                (near(row.box.left(), rightX) ? right : left).append(rowText(row));
            }
            QVERIFY(!left.isEmpty() && !right.isEmpty());
            read += left + right;
        }
        QCOMPARE(read.size(), 90);
        for (int i = 0; i < 90; ++i)
            QCOMPARE(read[i], QStringLiteral("line %1").arg(i));
    }

    // A line that starts a column goes to the top of the next column, the
    // next page after a right column; breaks in a row make no empty columns.
    void columnBreaksMoveToTheNextColumn()
    {
        Song song = songWithLines(6);
        for (int i = 0; i < 6; ++i)
            song.lines[i].lyrics = QStringLiteral("line %1").arg(i);
        song.lines[2].isColumnBreak = true;
        song.lines[4].isColumnBreak = true;
        song.lines[5].isColumnBreak = true;
        const ChordSheetLayoutBuilder builder(font(), settings(14, true));
        const ChordSheetLayout layout = builder.build(song);
        QCOMPARE(layout.pages.size(), 2);
        const auto rowOf = [&layout](const QString &text) -> std::pair<int, QRectF> {
            for (int p = 0; p < layout.pages.size(); ++p)
                for (const SheetRow &row : layout.pages[p].rows)
                    if (rowText(row) == text)
                        return {p, row.box};
            return {-1, {}};
        };
        QCOMPARE(rowOf("line 2").first, 0);
        QCOMPARE_NEAR(rowOf("line 2").second.top(), rowOf("line 0").second.top());
        QVERIFY(rowOf("line 2").second.left() > 48);
        QCOMPARE(rowOf("line 4").first, 1);
        QCOMPARE_NEAR(rowOf("line 4").second.top(), 48.0);
        QCOMPARE(rowOf("line 5").first, 1);
        QVERIFY(rowOf("line 5").second.left() > 48);
    }

    // A column break where a section starts moves the section, heading or
    // not (a ChordPro {column_break} before {start_of_bridge}).
    void columnBreakAtASectionStart_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("unlabelled") << QString();
        QTest::newRow("labelled") << QStringLiteral("Bridge");
    }
    void columnBreakAtASectionStart()
    {
        QFETCH(QString, label);
        Song song = songWithLines(10);
        for (int i = 0; i < 10; ++i)
            song.lines[i].lyrics = QStringLiteral("line %1").arg(i);
        song.lines[8].sectionStart = SectionStart{SectionKind::Bridge, label};
        song.lines[8].isColumnBreak = true;
        song.lines[8].sectionEnd = true;
        const ChordSheetLayout layout =
            ChordSheetLayoutBuilder(font(), settings(14, true)).build(song);
        QCOMPARE(layout.pages.size(), 1);
        for (const SheetRow &row : layout.pages[0].rows) {
            const QString text = rowText(row);
            if (!text.startsWith(u"line "))
                continue;
            // Lines 0 to 7 in the left column, the bridge and after in the
            // right one.
            const bool right = text == u"line 8" || text == u"line 9";
            QVERIFY2((row.box.left() > 48.5) == right, qPrintable(text));
        }
    }

    // Paragraphs of up to six rows are never split; a longer one leaves at
    // least two rows on each side; a label, a comment or a recall before a
    // paragraph never ends a column or a page; no page begins with spacing.
    void paragraphsAreKeptTogether_data()
    {
        QTest::addColumn<int>("paragraphRows");
        QTest::addColumn<bool>("withLabels");
        QTest::addColumn<int>("labelType"); // a LineType
        QTest::addColumn<bool>("twoColumns");
        QTest::newRow("five-line verses") << 5 << false << 0 << false;
        QTest::newRow("verses under labels") << 5 << true << int(LineType::Lyric) << false;
        QTest::newRow("verses under comments") << 5 << true << int(LineType::Comment) << false;
        QTest::newRow("verses under boxed comments in two columns")
            << 4 << true << int(LineType::BoxedComment) << true;
        QTest::newRow("verses after recalls in two columns")
            << 3 << true << int(LineType::ChorusRecall) << true;
        QTest::newRow("long paragraphs") << 23 << false << 0 << false;
    }
    void paragraphsAreKeptTogether()
    {
        QFETCH(int, paragraphRows);
        QFETCH(bool, withLabels);
        QFETCH(int, labelType);
        QFETCH(bool, twoColumns);
        Song song;
        song.title = QStringLiteral("Verses");
        QList<int> paragraphOf;
        for (int p = 0; p < 24; ++p) {
            if (withLabels) {
                // A label line reads as one by its colon; comments and
                // recalls say something else.
                song.lines.append(LyricLine(labelType == int(LineType::Lyric)
                                                ? QStringLiteral("Verse %1:").arg(p)
                                                : QStringLiteral("Verse %1 softly").arg(p)));
                song.lines.last().type = LineType(labelType);
                paragraphOf.append(p);
                // A comment or a recall often stands alone, a blank after it.
                if (labelType != int(LineType::Lyric)) {
                    song.lines.append(LyricLine());
                    paragraphOf.append(-1);
                }
            }
            for (int r = 0; r < paragraphRows; ++r) {
                song.lines.append(LyricLine(QStringLiteral("p%1 r%2").arg(p).arg(r), {{"G", 1}}));
                paragraphOf.append(p);
            }
            song.lines.append(LyricLine());
            paragraphOf.append(-1);
        }
        const ChordSheetLayoutBuilder builder(font(), settings(14, twoColumns));
        const ChordSheetLayout layout = builder.build(song);
        QVERIFY(layout.pages.size() >= 2);
        QHash<int, QSet<int>> pagesOf;
        QHash<QPair<int, int>, int> rowsOnPage;
        for (int page = 0; page < layout.pages.size(); ++page) {
            QStringList texts;
            QStringList left;
            for (const SheetRow &row : layout.pages[page].rows) {
                if (row.box.isEmpty())
                    continue;
                texts.append(rowText(row));
                if (row.box.left() < 48 + builder.columnWidth())
                    left.append(rowText(row));
            }
            QVERIFY(!texts.isEmpty());
            QVERIFY2(!texts.last().startsWith(u'V'), qPrintable(texts.last()));
            QVERIFY2(left.isEmpty() || !left.last().startsWith(u'V'), qPrintable(left.last()));
            for (const QString &text : std::as_const(texts)) {
                const int paragraph = text.startsWith(u'V')
                                          ? text.mid(6).split(u' ')[0].remove(u':').toInt()
                                          : text.mid(1).split(u' ')[0].toInt();
                pagesOf[paragraph].insert(page);
                ++rowsOnPage[{paragraph, page}];
            }
        }
        for (auto it = pagesOf.cbegin(); it != pagesOf.cend(); ++it) {
            if (paragraphRows <= 6) {
                QCOMPARE(it.value().size(), 1);
            } else {
                for (int page : it.value())
                    QVERIFY(rowsOnPage.value(qMakePair(it.key(), page)) >= 2);
            }
        }
    }

    // Two columns fill the left column first: a short song stays in it
    // whole (the last page is not evened out across the columns).
    void aShortTwoColumnSongFillsTheLeftColumn()
    {
        const ChordSheetLayoutBuilder builder(font(), settings(14, true));
        const ChordSheetLayout layout = builder.build(songWithLines(5));
        QCOMPARE(layout.pages.size(), 1);
        int rows = 0;
        for (const SheetRow &row : layout.pages[0].rows) {
            if (row.box.isEmpty())
                continue;
            QVERIFY(row.box.left() < 48 + builder.columnWidth());
            ++rows;
        }
        QVERIFY(rows >= 5);
    }

    // A recall of a labelled chorus names it ("Refrain", not "Chorus"); a
    // comment's chords stand over its words as chords.
    void recallsAndCommentsAsWritten()
    {
        Song song;
        song.title = QStringLiteral("Labels");
        song.lines.append(LyricLine(QStringLiteral("la la"), {{"C", 0}}));
        song.lines.last().sectionStart =
            SectionStart{SectionKind::Chorus, QStringLiteral("Refrain")};
        song.lines.last().sectionEnd = true;
        song.lines.append(LyricLine());
        song.lines.last().type = LineType::ChorusRecall;
        song.lines.append(LyricLine(QStringLiteral("Play in on"), {{"G", 8}}));
        song.lines.last().type = LineType::Comment;
        const ChordSheetLayout layout = ChordSheetLayoutBuilder(font(), settings()).build(song);
        QStringList texts;
        QStringList chords;
        for (const SheetRow &row : layout.pages[0].rows) {
            texts.append(rowText(row));
            for (const SheetChordBox &box : row.chordBoxes)
                chords.append(symbolText(box));
        }
        QCOMPARE(texts.count(QStringLiteral("Refrain")), 2); // the heading, and the recall
        QVERIFY(!texts.contains(QStringLiteral("Chorus")));
        QVERIFY(chords.contains(QStringLiteral("G")));
    }

    // A sheet of several pages is numbered "N / M" at the foot, centred, and
    // pages 2 on carry the title at the head; both inside the margins.
    void pageNumbersAndRunningHead()
    {
        Song song = songWithLines(40);
        song.title = QStringLiteral("Harbour Lights");
        const ChordSheetLayoutBuilder builder(font(), settings());
        ChordSheetLayout layout = builder.build(song);
        QCOMPARE(layout.pages.size(), 3);
        const QSizeF page = ChordSheetLayout::pageSize();
        for (int p = 0; p < 3; ++p) {
            QStringList furniture;
            for (const SheetRow &row : layout.pages[p].rows) {
                if (!row.box.isEmpty() || row.characters.isEmpty())
                    continue;
                const double top = row.characters[0].topLeft.y();
                if (top > 48 + builder.contentHeight()) {
                    const QString number = rowText(row);
                    QCOMPARE(number, QStringLiteral("%1 / 3").arg(p + 1));
                    const double left = row.characters.first().topLeft.x();
                    const double right = row.characters.last().topLeft.x() + 4.5;
                    QCOMPARE_NEAR((left + right) / 2, page.width() / 2);
                    QVERIFY(top + font().lineHeight() * 9 < page.height());
                    furniture.append(number);
                } else if (top < 48) {
                    QCOMPARE(rowText(row), song.title);
                    QCOMPARE(row.characters[0].size, 9.0);
                    QCOMPARE_NEAR(row.characters[0].topLeft.x(), 48.0);
                    QVERIFY(top > 0 && top + font().lineHeight() * 9 < 48);
                    furniture.append(QStringLiteral("head"));
                }
            }
            QCOMPARE(furniture.size(), p == 0 ? 1 : 2);
        }
        // One page: nothing added.
        layout = builder.build(songWithLines(3));
        QCOMPARE(layout.pages.size(), 1);
        for (const SheetRow &row : layout.pages[0].rows)
            QVERIFY(row.characters.isEmpty() || row.characters[0].topLeft.y() < 48 + 200);
    }

    void trailingSpacingNeverAddsABlankPage()
    {
        // Two lines with a 400-pt line gap: the second line ends on page 1,
        // and the gap after it would not fit there.
        PdfLayoutSettings wideGaps = settings();
        wideGaps.lineSpacing = 400;
        const ChordSheetLayoutBuilder builder(font(), wideGaps);
        const ChordSheetLayout layout = builder.build(songWithLines(2));
        QCOMPARE(layout.pages.size(), 1);
        QVERIFY(layout.pages[0].rows.last().box.bottom() + 400 > 48 + builder.contentHeight());
        // Between lines a gap that does not fit is not carried to the next
        // page: the next line begins it.
        const ChordSheetLayout three = builder.build(songWithLines(3));
        QCOMPARE(three.pages.size(), 2);
        QCOMPARE_NEAR(three.pages[1].rows.first().box.top(), 48.0);
    }

    void songWithoutLinesHasOnePage()
    {
        const ChordSheetLayout layout =
            ChordSheetLayoutBuilder(font(), settings(14, true)).build(Song());
        QCOMPARE(layout.pages.size(), 1);
        QCOMPARE(layout.pages[0].rules.size(), 1);
    }

    // What the sheet font lacks is printed from the fonts the system has:
    // drawn (no placeholder), and a chord over the first, a middle and the
    // last character stands over that character: left to right, or right
    // to left for Hebrew and Arabic.
    void companionFontsPrintEveryScript_data()
    {
        QTest::addColumn<QString>("lyrics");
        QTest::addColumn<int>("middle");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Cyrillic") << QStringLiteral("Привет, как дела") << 8 << false;
        QTest::newRow("Greek") << QStringLiteral("Καλημέρα κόσμε") << 9 << false;
        QTest::newRow("Hangul") << QStringLiteral("안녕하세요 친구") << 6 << false;
        QTest::newRow("Chinese") << QStringLiteral("我爱音乐 你好") << 5 << false;
        QTest::newRow("Devanagari") << QStringLiteral("नमस्ते दुनिया") << 7 << false;
        QTest::newRow("Thai") << QStringLiteral("สวัสดี เพื่อน") << 7 << false;
        QTest::newRow("Hebrew") << QStringLiteral("שלום עולם יפה") << 5 << true;
        QTest::newRow("Arabic") << QStringLiteral("مرحبا بالعالم") << 6 << true;
        QTest::newRow("emoji and signs")
            << QStringLiteral("a\U0001F3B8b \u266F\u266D") << 3 << false;
    }
    void companionFontsPrintEveryScript()
    {
        QFETCH(QString, lyrics);
        QFETCH(int, middle);
        QFETCH(bool, rightToLeft);
        const int last = int(lyrics.size()) - (lyrics.back().isLowSurrogate() ? 2 : 1);
        const LyricLine line(lyrics, {{"C", 0}, {"G", middle}, {"F", last}});
        CompanionUse use;
        const QList<SheetFlowPiece> pieces = buildLyricLine(line, font(), settings(), 499.28, &use);
        QCOMPARE(pieces.size(), 1);
        const SheetRow &row = pieces[0].rows[0];
        QVERIFY(row.placeholders.isEmpty());
        QVERIFY(use.missing.isEmpty());
        QVERIFY(!use.fonts.isEmpty());
        const bool companionDrawn = std::any_of(row.characters.cbegin(), row.characters.cend(),
                                                [](const SheetCharacter &c) { return c.font > 0; });
        QVERIFY(companionDrawn);
        const double first = row.chordBoxes[0].rect.left();
        const double inside = row.chordBoxes[1].rect.left();
        const double end = row.chordBoxes[2].rect.left();
        if (rightToLeft)
            QVERIFY2(first > inside && inside > end,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(first).arg(inside).arg(end)));
        else
            QVERIFY2(first < inside && inside < end,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(first).arg(inside).arg(end)));
        // Every chord stands over ink of the row: a glyph starts at or
        // after its box's left edge within one em.
        for (const SheetChordBox &box : row.chordBoxes) {
            const bool overAGlyph = std::any_of(
                row.characters.cbegin(), row.characters.cend(), [&](const SheetCharacter &c) {
                    return c.topLeft.x() >= box.rect.left() - 14.0 &&
                           c.topLeft.x() <= box.rect.left() + 14.0;
                });
            QVERIFY(overAGlyph);
        }
    }

    // Rows never break inside a shaped cluster, and characters the sheet
    // font has before and after keep their places.
    void companionRowsBreakBetweenClusters()
    {
        const QString lyrics = QStringLiteral("नमस्ते दुनिया नमस्ते दुनिया नमस्ते");
        CompanionUse use;
        const QList<SheetFlowPiece> pieces =
            buildLyricLine(LyricLine(lyrics), font(), settings(), 60, &use);
        QVERIFY(pieces.size() > 2);
        const SheetText measured(lyrics, font());
        const QList<VisualLine> rows = measured.splitByWidth(60, 14);
        for (const VisualLine &row : rows) {
            QVERIFY(!measured.continuesCluster(row.start));
            const QChar::Category category = lyrics[row.start].category();
            QVERIFY(category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining);
        }
        // Latin around Cyrillic: "ab" keeps x 0 and 7, "z" follows the run.
        const LyricLine mixed(QStringLiteral("abЖz"), {{"C", 1}, {"G", 3}});
        const SheetRow row = buildLyricLine(mixed, font(), settings(), 499.28, &use)[0].rows[0];
        QCOMPARE_NEAR(row.characters[0].topLeft.x(), 0.0);
        QCOMPARE_NEAR(row.chordBoxes[0].rect.left(), 7.0);
        QVERIFY(row.chordBoxes[1].rect.left() > 14.0);
    }

    // A character no installed font has gets an outlined box that keeps a
    // width, so chords after it do not move onto it, and is named.
    void charactersNoFontHasGetAPlaceholder()
    {
        const LyricLine line(QStringLiteral("a\uE000\uE001b"), {{"C", 3}});
        CompanionUse use;
        const SheetRow row = buildLyricLine(line, font(), settings(), 499.28, &use)[0].rows[0];
        QCOMPARE(row.placeholders.size(), 2);
        QCOMPARE(use.missing, QString("\uE000\uE001"));
        QVERIFY(row.placeholders[0].width() > 0);
        QVERIFY(row.chordBoxes[0].rect.left() >= row.placeholders[1].right());
        const ChordSheetLayout layout = ChordSheetLayoutBuilder(font(), settings())
                                            .build(songWithLines(2, QStringLiteral("x\uE000")));
        QCOMPARE(layout.missingCharacters, QString("\uE000"));
    }

    // Companion fonts are embedded as subsets beside the sheet font, and the
    // text stays searchable.
    void companionFontsAreEmbedded()
    {
        const Song song = songWithLines(3, QStringLiteral("Привет 안녕 שלום"));
        const ChordSheetPdf pdf = buildChordSheetPdfBytes(song, settings());
        QVERIFY(pdf.bytes.count("/FontFile2") >= 3);
        QVERIFY(pdf.bytes.contains("MPLUS1Code-Regular"));
    }

    // Shaped glyphs (a conjunct, a vowel sign drawn before its consonant, an
    // emoji) say which text they show, on every page; a sheet of plain
    // characters is left exactly as Qt writes it.
    void shapedTextIsNamedInThePdf()
    {
        const auto extracted = pdfText;
        const QString hindi = QStringLiteral("नमस्ते दुनिया");
        const ChordSheetPdf shaped = buildChordSheetPdfBytes(songWithLines(80, hindi), settings());
        QVERIFY(shaped.pageCount > 1);
        QCOMPARE(extracted(shaped.bytes).count(hindi), 80);

        const QString emoji = QStringLiteral("Go \U0001F3B8 now");
        QVERIFY(extracted(buildChordSheetPdfBytes(songWithLines(1, emoji), settings()).bytes)
                    .contains(QStringLiteral("\U0001F3B8")));
        // An incremental update (a "/Prev" in its trailer) is how the text
        // is named; plain text needs none.
        for (const QString &plain :
             {QStringLiteral("さくら cafe\u0301"), QStringLiteral("Привет мир")})
            QVERIFY2(!buildChordSheetPdfBytes(songWithLines(3, plain), settings())
                          .bytes.contains("/Prev"),
                     qPrintable(plain));
    }

    void pdfBytesEmbedOneFontAndCountPages()
    {
        const Song song = songWithLines(60, QStringLiteral("さくら cafe\u0301"));
        const ChordSheetPdf pdf = buildChordSheetPdfBytes(song, settings());
        QVERIFY(pdf.bytes.startsWith("%PDF-"));
        static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page[^s]"));
        QCOMPARE(QString::fromLatin1(pdf.bytes).count(pageObject), pdf.pageCount);
        QVERIFY(pdf.pageCount > 1);
        // One face, in subsets of it (cairo keeps simple and CID ones apart).
        static const QRegularExpression baseFont(
            QStringLiteral("/BaseFont\\s*/(?:[A-Z]{6}\\+)?([^\\s/]+)"));
        QSet<QString> faces;
        for (const QRegularExpressionMatch &match :
             baseFont.globalMatch(QString::fromLatin1(pdf.bytes)))
            faces.insert(match.captured(1));
        QCOMPARE(faces, QSet<QString>{"MPLUS1Code-Regular"});
        QVERIFY(pdf.bytes.contains("/Producer (cairo"));
        QVERIFY(!pdf.bytes.contains("/Author"));
        QVERIFY(!pdf.bytes.contains("/Subject"));
        QVERIFY(!pdf.bytes.contains("/Keywords"));
    }

    void buildsRunOnSeveralThreadsAtOnce()
    {
        const Song song = songWithLines(40, QStringLiteral("When the morning comes"));
        const QByteArray expected = buildChordSheetPdfBytes(song, settings()).bytes;
        static const QRegularExpression creationDate(QStringLiteral("/CreationDate \\([^)]*\\)"));
        const auto normalized = [](QByteArray bytes) {
            return QString::fromLatin1(bytes).remove(creationDate);
        };
        std::vector<QByteArray> results(4);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < results.size(); ++i)
            threads.emplace_back(
                [&, i] { results[i] = buildChordSheetPdfBytes(song, settings()).bytes; });
        for (std::thread &thread : threads)
            thread.join();
        for (const QByteArray &bytes : results)
            QCOMPARE(normalized(bytes), normalized(expected));
    }

    // A chord on every character of a long line, plus chords outside the
    // text: each lands on its own row at its character's x (those outside at
    // the text's ends), in one pass.
    void everyChordOfALongLineFindsItsRow()
    {
        const QString lyrics = QString(3000, u'a');
        QList<Chord> chords{{"X", -1}, {"Y", 3001}};
        for (qint64 i = 0; i <= lyrics.size(); ++i)
            chords.append(Chord{QStringLiteral("C"), i});
        const LyricLine line(lyrics, chords);
        // Chord boxes (13 pt, 2 pt apart) are wider than the characters
        // (7 pt): in 70 pt the lyric spreads to four characters a row (the
        // first row gives one to "X", beside the chord on its character).
        const QList<SheetFlowPiece> pieces = buildLyricLine(line, font(), settings(), 70);
        QCOMPARE(pieces.size(), 751);
        QStringList order;
        for (const SheetFlowPiece &piece : pieces) {
            const QList<SheetChordBox> &boxes = piece.rows[0].chordBoxes;
            for (qsizetype c = 0; c < boxes.size(); ++c) {
                order.append(symbolText(boxes[c]));
                QVERIFY(boxes[c].rect.left() >= 0 && boxes[c].rect.right() <= 70 + tolerance);
                if (c > 0)
                    QVERIFY(boxes[c].rect.left() >= boxes[c - 1].rect.right() + 2 - tolerance);
            }
        }
        QCOMPARE(order.size(), chords.size());
        QCOMPARE(order.first(), QString("X"));
        QCOMPARE(order.last(), QString("Y"));
    }

    // Fit: the largest size in half points from 6 up to the song's own that
    // keeps the sheet within N pages (the gap scaled with it), in at most 8
    // layouts; the song's own size when it fits already, 6 pt when nothing
    // does.
    void fitToPages_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        QTest::addColumn<double>("expected"); // 0: between 6 and 14, to be checked
        QTest::newRow("fits already") << 8 << 1 << 14.0;
        QTest::newRow("one page") << 22 << 1 << 0.0;
        QTest::newRow("two pages") << 50 << 2 << 0.0;
        QTest::newRow("never fits") << 400 << 1 << 6.0;
    }
    void fitToPages()
    {
        QFETCH(int, lines);
        QFETCH(int, pages);
        QFETCH(double, expected);
        const Song song = songWithLines(lines, QStringLiteral("la la la la la la"));
        PdfLayoutSettings fit = settings();
        fit.fitPages = pages;
        int layouts = 0;
        const ChordSheetLayout layout = layOutSheet(song, font(), fit, &layouts);
        QVERIFY2(layouts <= 8, qPrintable(QString::number(layouts)));
        const double size = layout.lyricsFontSize;
        if (expected > 0) {
            QCOMPARE(size, expected);
            return;
        }
        QVERIFY(size > 6 && size < 14);
        QVERIFY(layout.pages.size() <= pages);
        QCOMPARE(std::fmod(size * 2, 1.0), 0.0);
        // Half a point more would not fit.
        PdfLayoutSettings larger = settings(size + 0.5);
        larger.lineSpacing = 10 * (size + 0.5) / 14;
        QVERIFY(ChordSheetLayoutBuilder(font(), larger).build(song).pages.size() > pages);
    }

    // Hostile songs give a sheet (or a reason), and no chord outside its
    // page's content area.
    void hostileSongsStayOnThePage_data()
    {
        QTest::addColumn<Song>("song");
        QTest::addColumn<bool>("twoColumns");
        Song crowded;
        QList<Chord> chords;
        for (qint64 i = 0; i < 2000; ++i)
            chords.append(Chord{QStringLiteral("C#m7b5/G#add9sus"), i});
        crowded.lines.append(LyricLine(QString(2000, u'a'), chords));
        QTest::newRow("a 16-character chord on every character") << crowded << false;
        Song paragraph = songWithLines(500);
        QTest::newRow("a paragraph of 500 lines") << paragraph << true;
        Song breaks = songWithLines(1000);
        for (LyricLine &line : breaks.lines)
            line.isColumnBreak = true;
        QTest::newRow("1000 column breaks in a row") << breaks << true;
    }
    void hostileSongsStayOnThePage()
    {
        QFETCH(Song, song);
        QFETCH(bool, twoColumns);
        const ChordSheetLayoutBuilder builder(font(), settings(14, twoColumns));
        const ChordSheetLayout layout = builder.build(song);
        QVERIFY(layout.pages.size() <= ChordSheetLayoutBuilder::maxPages);
        const QRectF content(48, 48, builder.contentWidth(), builder.contentHeight());
        for (const SheetPage &page : layout.pages) {
            for (const SheetRow &row : page.rows) {
                for (const SheetChordBox &box : row.chordBoxes)
                    QVERIFY(content.adjusted(-tolerance, -tolerance, tolerance, tolerance)
                                .contains(box.rect));
            }
        }
    }

    // A sheet beyond any sane length is refused with a reason, before its
    // pages are built (a 10 MB song once asked for 3.3 million pages).
    void sheetsBeyondAThousandPagesAreRefused()
    {
        // At 200 pt a row with chords takes a page of its own, and three
        // rows without.
        const Song song = songWithLines(400, QString(30, u'x'));
        try {
            buildChordSheetPdf(song, settings(200));
            QFAIL("a sheet of more than 1,000 pages was built");
        } catch (const ChordSheetError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("1000 pages")),
                     error.what());
        }
        // 100,000 page breaks: refused by the same bound, not a hang.
        Song breaks = songWithLines(100000, QStringLiteral("x"));
        for (LyricLine &line : breaks.lines)
            line.pageBreak = true;
        QVERIFY_THROWS_EXCEPTION(ChordSheetError,
                                 ChordSheetLayoutBuilder(font(), settings()).build(breaks));
        // Just within the bound it is built.
        const ChordSheetLayout layout =
            ChordSheetLayoutBuilder(font(), settings(200)).build(songWithLines(100, "xxxx"));
        QVERIFY(layout.pages.size() <= ChordSheetLayoutBuilder::maxPages);
        // Two columns hold twice as much a page: a song too long for 1,000
        // pages in one column may still be built in two.
        const Song twoColumnSong = songWithLines(19200);
        QVERIFY_THROWS_EXCEPTION(ChordSheetError,
                                 ChordSheetLayoutBuilder(font(), settings()).build(twoColumnSong));
        const ChordSheetLayout twoColumns =
            ChordSheetLayoutBuilder(font(), settings(14, true)).build(twoColumnSong);
        QVERIFY(twoColumns.pages.size() > 500 &&
                twoColumns.pages.size() <= ChordSheetLayoutBuilder::maxPages);
    }

    // On a page that is not A4 (a printer set to Letter) the sheet is scaled
    // to fit and centred; on A4 it is drawn as it is.
    void sheetFitsOtherPageSizes_data()
    {
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("offset");
        const QSizeF a4 = ChordSheetLayout::pageSize();
        QTest::newRow("A4") << a4 << 1.0 << QPointF();
        QTest::newRow("Letter") << QSizeF(612, 792) << 792 / a4.height()
                                << QPointF((612 - a4.width() * 792 / a4.height()) / 2, 0);
        QTest::newRow("A4 landscape")
            << a4.transposed() << a4.width() / a4.height()
            << QPointF((a4.height() - a4.width() * a4.width() / a4.height()) / 2, 0);
    }
    void sheetFitsOtherPageSizes()
    {
        QFETCH(QSizeF, page);
        QFETCH(double, scale);
        QFETCH(QPointF, offset);
        const ChordSheetPainter::Placement placement = ChordSheetPainter::placementOn(page);
        QCOMPARE_NEAR(placement.scale, scale);
        QCOMPARE_NEAR(placement.offset.x(), offset.x());
        QCOMPARE_NEAR(placement.offset.y(), offset.y());
    }

    // The PDF writer set up for the sheet reports A4 in exact points: the
    // sheet goes on it unscaled.
    void a4SheetIsDrawnUnscaled()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        ChordSheetDocument::setupDevice(writer);
        const QSizeF page = ChordSheetPainter::pagePoints(writer);
        QCOMPARE(page.width(), ChordSheetLayout::pageSize().width());
        QCOMPARE(page.height(), ChordSheetLayout::pageSize().height());
        const ChordSheetPainter::Placement placement = ChordSheetPainter::placementOn(page);
        QCOMPARE(placement.scale, 1.0);
        QCOMPARE(placement.offset, QPointF());
    }

    void unusableFontSizeIsRefused()
    {
        for (double size : {0.0, -3.0, std::numeric_limits<double>::infinity()}) {
            QVERIFY_THROWS_EXCEPTION(ChordSheetError,
                                     buildChordSheetPdfBytes(songWithLines(1), settings(size)));
        }
        QVERIFY_THROWS_EXCEPTION(ChordSheetError,
                                 buildChordSheetPdfBytes(songWithLines(1), settings(2000)));
    }
};

QTEST_MAIN(TestChordSheetLayout)
#include "tst_chord_sheet_layout.moc"
