#include "lyric_line_layout.h"

#include "lyric_row_breaker.h"
#include "sheet_text.h"

#include <algorithm>
#include <limits>

namespace plimsy {

double charAdvanceWidth(char16_t unit, const SheetFont &font)
{
    if (unit == u'\u3000')
        return 1.0;
    return font.advance(unit);
}

double charXPos(QStringView rowText, qsizetype index, const SheetFont &font, double fontSize)
{
    double x = 0;
    const qsizetype end = std::min(index, rowText.size());
    for (qsizetype i = 0; i < end; ++i)
        x += charAdvanceWidth(rowText[i].unicode(), font) * fontSize;
    return x;
}

QList<VisualLine> rowsOf(QStringView text, const QList<LyricRowSpan> &spans)
{
    QList<VisualLine> rows;
    rows.reserve(spans.size());
    for (const LyricRowSpan &span : spans)
        rows.append(
            VisualLine{text.sliced(span.start, span.end - span.start), span.start, span.end});
    return rows;
}

QList<VisualLine> splitByWidth(QStringView text, const SheetFont &font, double maxWidth,
                               double fontSize)
{
    LyricRowInput input;
    input.maxWidth = maxWidth;
    input.widths.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        input.widths[i] = charAdvanceWidth(text[i].unicode(), font) * fontSize;
    input.flags = rowUnitFlags(text);
    return rowsOf(text, breakLyricRows(input));
}

QList<SheetCharacter> placeCharacters(QStringView text, const SheetFont &font, double size,
                                      QPointF origin, QList<qsizetype> *characterOfUnit)
{
    QList<SheetCharacter> characters;
    characters.reserve(text.size());
    if (characterOfUnit) {
        characterOfUnit->clear();
        characterOfUnit->reserve(text.size() + 1);
    }
    double x = origin.x();
    qsizetype base = -1;       // the drawn character the next marks belong to
    bool baseComposed = false; // it already took a mark into its own glyph
    for (const QChar c : text) {
        if (characterOfUnit)
            characterOfUnit->append(characters.size());
        const char16_t unit = c.unicode();
        const quint32 glyph = font.glyphIndex(unit);
        const double advance = charAdvanceWidth(unit, font);
        if (glyph != 0 && advance == 0 && base >= 0) {
            // A combining mark (text pasted in decomposed form). The font's
            // marks are drawn for the cell of the letter they follow: take the
            // precomposed letter where the font has it, else draw the mark at
            // the letter's own x.
            SheetCharacter &letter = characters[base];
            if (!baseComposed) {
                const QChar pair[2] = {QChar(letter.unit), c};
                const QString composed = QString(pair, 2).normalized(QString::NormalizationForm_C);
                if (composed.size() == 1 && font.glyphIndex(composed[0].unicode()) != 0) {
                    letter.unit = composed[0].unicode();
                    letter.glyph = font.glyphIndex(letter.unit);
                    baseComposed = true;
                    continue;
                }
            }
            characters.append(SheetCharacter{unit, glyph, letter.topLeft, size});
            continue;
        }
        if (glyph != 0) {
            base = characters.size();
            baseComposed = false;
            characters.append(SheetCharacter{unit, glyph, QPointF(x, origin.y()), size});
        }
        x += advance * size;
    }
    if (characterOfUnit)
        characterOfUnit->append(characters.size());
    return characters;
}

QList<SheetCharacter> placeSymbol(const QString &symbol, const SheetFont &font, double size,
                                  QPointF origin, CompanionUse &use, double *width)
{
    if (!SheetText::needsCompanions(symbol, font)) {
        *width = charXPos(symbol, symbol.size(), font, size);
        return placeCharacters(symbol, font, size, origin);
    }
    const SheetText text(symbol, font);
    SheetPlacement placement = text.place(size, origin, use);
    *width = placement.unitX.constLast();
    return std::move(placement.characters);
}

namespace {

bool onlySpaces(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == u' ' || c == u'\u3000' || c == u'\t'; });
}

// A chord of the line, its symbol placed in a box whose left edge is at 0.
struct PreparedChord
{
    qsizetype index = 0;
    bool pastEnd = false;
    SheetChordBox box;
};

// Where the row's chords go: each over its character, then, left to right,
// one that would overlap the box before it spreads the row (everything from
// its character on moves right) or, sharing that character, stands beside
// it. `pushes` says whether a chord may spread the row (not a second chord
// on one character, not one on a mark or past the end): the same rule the
// row breaker measured with, applied to what was drawn, so right-to-left
// text spreads where it is seen.
struct RowChordBox
{
    SheetChordBox box;
    qsizetype index = 0;
    bool pushes = true;
};

void shift(SheetChordBox &box, double dx)
{
    box.rect.translate(dx, 0);
    for (SheetCharacter &character : box.symbol)
        character.topLeft.rx() += dx;
}

// Where the lyric was spread: the gap [x, x + width) opened before the
// character at `index`.
struct SpreadGap
{
    double x = 0;
    double width = 0;
    qsizetype index = 0;
};

QList<SpreadGap> spreadChords(QList<RowChordBox> &boxes, SheetRow &row, double maxWidth)
{
    QList<SpreadGap> gaps;
    std::stable_sort(boxes.begin(), boxes.end(), [](const RowChordBox &a, const RowChordBox &b) {
        return a.box.rect.left() < b.box.rect.left() ||
               (a.box.rect.left() == b.box.rect.left() && a.index < b.index);
    });
    constexpr double same = 1e-9;
    double previousRight = -std::numeric_limits<double>::infinity();
    qsizetype previousIndex = -1;
    for (qsizetype b = 0; b < boxes.size(); ++b) {
        RowChordBox &chord = boxes[b];
        const double x = chord.box.rect.left();
        const double least = previousRight + LyricLineMetrics::chordGap;
        if (x < least) {
            const double extra = least - x;
            if (chord.pushes && chord.index != previousIndex) {
                for (SheetCharacter &character : row.characters) {
                    if (character.topLeft.x() >= x - same)
                        character.topLeft.rx() += extra;
                }
                for (QRectF &placeholder : row.placeholders) {
                    if (placeholder.left() >= x - same)
                        placeholder.translate(extra, 0);
                }
                for (qsizetype later = b + 1; later < boxes.size(); ++later)
                    shift(boxes[later].box, extra);
                gaps.append({x, extra, chord.index});
            }
            shift(chord.box, extra);
        }
        previousRight = chord.box.rect.right();
        previousIndex = chord.index;
    }
    // Only a chord wider than the row alone (or one in right-to-left text
    // the breaker measured left to right) can still pass the edge: it is
    // drawn whole, inside the row.
    for (RowChordBox &chord : boxes) {
        const double over = chord.box.rect.right() - maxWidth;
        if (over > 0)
            shift(chord.box, -std::min(over, chord.box.rect.left()));
    }
    // Kept in the line's order (by character), as they were given.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const RowChordBox &a, const RowChordBox &b) { return a.index < b.index; });
    for (RowChordBox &chord : boxes)
        row.chordBoxes.append(std::move(chord.box));
    return gaps;
}

// A gap opened inside a word gets a short dash, as chord sheets draw it, so
// "li - ghts" still reads as one word.
void joinSplitWords(const QList<SpreadGap> &gaps, QStringView lyrics, qsizetype rowStart,
                    double lyricTop, double fontSize, const SheetFont &font,
                    QList<SheetRule> &rules)
{
    const auto inWord = [](QChar c) { return !c.isSpace() && c != u'\u3000'; };
    const auto rightToLeft = [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    };
    for (const SpreadGap &gap : gaps) {
        if (gap.index <= rowStart || gap.index >= lyrics.size() || gap.width < 0.5 * fontSize)
            continue;
        // The gap opens at the left edge of the chord's character: in
        // right-to-left text that is between it and the character after it.
        const qsizetype other = rightToLeft(lyrics[gap.index]) ? gap.index + 1 : gap.index - 1;
        if (other >= lyrics.size() || !inWord(lyrics[gap.index]) || !inWord(lyrics[other]))
            continue;
        // At the height of a hyphen: a third of the way up from the baseline.
        const double y = lyricTop + font.ascent() * fontSize - 0.3 * fontSize;
        // As long as a hyphen, in the middle of the gap.
        const double length = std::min(gap.width * 0.6, 0.4 * fontSize);
        const double middle = gap.x + gap.width / 2;
        rules.append(SheetRule{QPointF(middle - length / 2, y), QPointF(middle + length / 2, y),
                               0.06 * fontSize});
    }
}

// A word spread apart by its chords is drawn in pieces; named as one text,
// it is copied and searched whole ("into", not "in to"). `characterOfUnit`
// maps the row's units to its characters.
void nameSpreadWords(const QList<SpreadGap> &gaps, QStringView lyrics, const LyricRowSpan &span,
                     const QList<qsizetype> &characterOfUnit, QList<SheetTextSpan> &named)
{
    const auto inWord = [](QChar c) { return !c.isSpace() && c != u'\u3000'; };
    qsizetype namedTo = span.start; // words are named once, left to right
    for (const SpreadGap &gap : gaps) {
        const qsizetype at = gap.index;
        if (at <= span.start || at >= span.end || at < namedTo || !inWord(lyrics[at]) ||
            !inWord(lyrics[at - 1]))
            continue;
        qsizetype first = at - 1;
        while (first > span.start && inWord(lyrics[first - 1]))
            --first;
        qsizetype end = at + 1;
        while (end < span.end && inWord(lyrics[end]))
            ++end;
        const qsizetype from = characterOfUnit[first - span.start];
        const qsizetype to = characterOfUnit[end - span.start];
        if (to > from)
            named.append(
                SheetTextSpan{from, to - from, lyrics.sliced(first, end - first).toString()});
        namedTo = end;
    }
}

} // namespace

QList<SheetFlowPiece> buildLyricLine(const LyricLine &line, const SheetFont &font,
                                     const PdfLayoutSettings &settings, double maxWidth,
                                     CompanionUse *use)
{
    CompanionUse unnoted;
    CompanionUse &noted = use ? *use : unnoted;
    const double fontSize = settings.fontSize;
    const LyricLineMetrics metrics(fontSize, settings.chordStyle);
    const bool plain = settings.chordStyle == ChordStyle::Plain;
    const QString tooTall = QStringLiteral(
        "A lyric line is taller than the page. Use a smaller font or a narrower margin.");
    QList<SheetFlowPiece> pieces;
    const QString &lyrics = line.lyrics;
    if (line.chords.isEmpty() && line.annotations.isEmpty() && onlySpaces(lyrics)) {
        SheetFlowPiece blank = SheetFlowPiece::gap(metrics.blankLineHeight());
        blank.tooTallReason = tooTall;
        pieces.append(blank);
        return pieces;
    }

    // A file may hold chords before the first character or past the last:
    // they print where the editor's card shows them, at the line's start
    // or after its end.
    const double symbolSize = metrics.chordSymbolSize();
    const double boxHeight = font.lineHeight() * symbolSize + 2 * metrics.paddingY();
    QList<PreparedChord> chords;
    chords.reserve(line.chords.size() + line.annotations.size());
    // Annotations stand in the chord band like chords, without a box.
    const qsizetype chordCount = line.chords.size();
    const QList<Chord> marks =
        line.annotations.isEmpty() ? line.chords : line.chords + line.annotations;
    for (qsizetype m = 0; m < marks.size(); ++m) {
        const Chord &chord = marks[m];
        PreparedChord prepared;
        prepared.box.plain = plain || m >= chordCount;
        prepared.box.bold = plain && m < chordCount;
        prepared.box.boldFace = prepared.box.bold && font.bold();
        const SheetFont &symbolFont = prepared.box.boldFace ? *font.bold() : font;
        prepared.index = qsizetype(std::clamp<qint64>(chord.charIndex, 0, lyrics.size()));
        prepared.pastEnd = chord.charIndex > lyrics.size();
        double symbolWidth = 0;
        prepared.box.symbol =
            placeSymbol(chord.symbol, symbolFont, symbolSize,
                        QPointF(metrics.paddingX(), metrics.boxTop() + metrics.paddingY()), noted,
                        &symbolWidth);
        prepared.box.rect =
            QRectF(0, metrics.boxTop(), symbolWidth + 2 * metrics.paddingX(), boxHeight);
        chords.append(std::move(prepared));
    }
    std::stable_sort(
        chords.begin(), chords.end(), [](const PreparedChord &a, const PreparedChord &b) {
            return a.index < b.index || (a.index == b.index && !a.pastEnd && b.pastEnd);
        });

    // Text the sheet font covers is set exactly as it always was; only a
    // line with characters it lacks takes the companion fonts' path.
    const bool companions = SheetText::needsCompanions(lyrics, font);
    const SheetText text(companions ? QStringView(lyrics) : QStringView(), font);
    LyricRowInput input;
    input.maxWidth = maxWidth;
    input.chordGap = LyricLineMetrics::chordGap;
    input.pastEndSpace = charAdvanceWidth(u' ', font) * fontSize;
    input.widths.resize(lyrics.size());
    for (qsizetype i = 0; i < lyrics.size(); ++i)
        input.widths[i] =
            (companions ? text.advance(i) : charAdvanceWidth(lyrics[i].unicode(), font)) * fontSize;
    input.flags = rowUnitFlags(lyrics, companions ? &text.clusterContinuations() : nullptr);
    input.chords.reserve(chords.size());
    for (const PreparedChord &chord : std::as_const(chords))
        input.chords.append(RowChord{chord.index, chord.box.rect.width(), chord.pastEnd});
    const QList<LyricRowSpan> spans = breakLyricRows(input);

    pieces.reserve(spans.size());
    QList<double> rowX;
    QList<qsizetype> characterOfUnit;
    for (const LyricRowSpan &span : spans) {
        const QStringView rowText = QStringView(lyrics).sliced(span.start, span.end - span.start);
        const bool hasChords = span.endChord > span.firstChord;
        const bool chordsOnly = hasChords && onlySpaces(rowText);
        const double lyricTop = hasChords ? metrics.chordBandHeight() : 0.0;
        const double height = chordsOnly  ? metrics.chordBandHeight()
                              : hasChords ? metrics.rowHeight()
                                          : metrics.rowWithoutChordsHeight();

        SheetRow row;
        // Clipped at the sides only: a grapheme wider than the column stays
        // in it, and no descender is cut.
        row.box = QRectF(0, 0, maxWidth, height);
        row.clip = row.box.adjusted(0, -fontSize, 0, fontSize);
        const QPointF origin(0, lyricTop);
        if (companions) {
            SheetPlacement placement = text.place(span.start, span.end, fontSize, origin, noted);
            if (!chordsOnly) {
                row.characters = std::move(placement.characters);
                row.placeholders = std::move(placement.placeholders);
                row.textSpans = std::move(placement.textSpans);
            }
            rowX = std::move(placement.unitX);
        } else {
            if (!chordsOnly)
                row.characters = placeCharacters(rowText, font, fontSize, origin, &characterOfUnit);
            rowX.resize(rowText.size() + 1);
            rowX[0] = 0;
            for (qsizetype i = 0; i < rowText.size(); ++i)
                rowX[i + 1] = rowX[i] + input.widths[span.start + i];
        }
        QList<RowChordBox> boxes;
        boxes.reserve(span.endChord - span.firstChord);
        for (qsizetype c = span.firstChord; c < span.endChord; ++c) {
            const PreparedChord &chord = chords[c];
            // A chord on the spaces the row before ended with stands at
            // this row's start.
            const qsizetype at = std::max(chord.index, span.start);
            double x = rowX[at - span.start];
            if (chord.pastEnd)
                x += input.pastEndSpace;
            RowChordBox placed{chord.box, chord.index, at < lyrics.size() && input.widths[at] > 0};
            shift(placed.box, x);
            boxes.append(std::move(placed));
        }
        QList<SpreadGap> gaps = spreadChords(boxes, row, maxWidth);
        // Shaped text names its own runs already.
        if (!chordsOnly && !companions && !gaps.isEmpty()) {
            std::sort(gaps.begin(), gaps.end(),
                      [](const SpreadGap &a, const SpreadGap &b) { return a.index < b.index; });
            nameSpreadWords(gaps, lyrics, span, characterOfUnit, row.textSpans);
        }

        SheetFlowPiece piece;
        if (!chordsOnly && !gaps.isEmpty())
            joinSplitWords(gaps, lyrics, span.start, lyricTop, fontSize, font, piece.rules);
        piece.height = height;
        piece.rows.append(std::move(row));
        piece.tooTallReason = tooTall;
        pieces.append(std::move(piece));
    }
    return pieces;
}

} // namespace plimsy
