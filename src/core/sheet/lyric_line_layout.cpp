#include "lyric_line_layout.h"

#include "sheet_text.h"

#include <algorithm>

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

QList<VisualLine> splitByWidth(QStringView text, const SheetFont &font, double maxWidth,
                               double fontSize)
{
    return splitRows(
        text, maxWidth,
        [&](qsizetype i) { return charAdvanceWidth(text[i].unicode(), font) * fontSize; },
        [](qsizetype) { return true; });
}

QList<SheetCharacter> placeCharacters(QStringView text, const SheetFont &font, double size,
                                      QPointF origin)
{
    QList<SheetCharacter> characters;
    characters.reserve(text.size());
    double x = origin.x();
    qsizetype base = -1;       // the drawn character the next marks belong to
    bool baseComposed = false; // it already took a mark into its own glyph
    for (const QChar c : text) {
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

QList<SheetFlowPiece> buildLyricLine(const LyricLine &line, const SheetFont &font,
                                     const PdfLayoutSettings &settings, double maxWidth,
                                     CompanionUse *use)
{
    CompanionUse unnoted;
    CompanionUse &noted = use ? *use : unnoted;
    const LyricLineMetrics metrics(settings.fontSize);
    const QString tooTall = QStringLiteral(
        "A lyric line is taller than the page. Use a smaller font or a narrower margin.");
    QList<SheetFlowPiece> pieces;
    if (line.lyrics.isEmpty()) {
        SheetFlowPiece blank;
        blank.height = metrics.chordBandHeight();
        blank.tooTallReason = tooTall;
        pieces.append(blank);
        return pieces;
    }

    // A file may hold chords before the first character or past the last:
    // they print where the editor's card shows them, at the line's start
    // or after its end.
    QList<Chord> chords = line.chords;
    for (Chord &chord : chords)
        chord.charIndex = std::clamp<qint64>(chord.charIndex, 0, line.lyrics.size());
    std::stable_sort(chords.begin(), chords.end(),
                     [](const Chord &a, const Chord &b) { return a.charIndex < b.charIndex; });

    const double symbolSize = metrics.chordSymbolSize();
    const double boxHeight = font.lineHeight() * symbolSize + 2 * LyricLineMetrics::chordPaddingY;
    // Text the sheet font covers is set exactly as it always was; only a
    // line with characters it lacks takes the companion fonts' path.
    const bool companions = SheetText::needsCompanions(line.lyrics, font);
    const SheetText text(companions ? QStringView(line.lyrics) : QStringView(), font);
    const QList<VisualLine> rows =
        companions ? text.splitByWidth(maxWidth, settings.fontSize)
                   : splitByWidth(line.lyrics, font, maxWidth, settings.fontSize);
    pieces.reserve(rows.size());
    // The chords are sorted: one pass over rows and chords together, and
    // each row's character positions summed once, keeps a long line with
    // many chords linear (it once cost rows × chords × row length).
    qsizetype nextChord = 0;
    QList<double> rowX;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const VisualLine &visual = rows[r];
        const bool last = r == rows.size() - 1;

        SheetRow row;
        row.clip = QRectF(0, 0, maxWidth, metrics.rowHeight());
        const QPointF origin(0, metrics.chordBandHeight());
        if (companions) {
            SheetPlacement placement =
                text.place(visual.start, visual.end, settings.fontSize, origin, noted);
            row.characters = std::move(placement.characters);
            row.placeholders = std::move(placement.placeholders);
            row.textSpans = std::move(placement.textSpans);
            rowX = std::move(placement.unitX);
        } else {
            row.characters = placeCharacters(visual.text, font, settings.fontSize, origin);
            rowX.resize(visual.text.size() + 1);
            rowX[0] = 0;
            for (qsizetype i = 0; i < visual.text.size(); ++i)
                rowX[i + 1] =
                    rowX[i] + charAdvanceWidth(visual.text[i].unicode(), font) * settings.fontSize;
        }
        for (; nextChord < chords.size(); ++nextChord) {
            const Chord &chord = chords[nextChord];
            const bool onRow =
                chord.charIndex < visual.end || (last && chord.charIndex == visual.end);
            if (!onRow)
                break;
            const double x = rowX[qsizetype(chord.charIndex - visual.start)];
            SheetChordBox box;
            double symbolWidth = 0;
            box.symbol = placeSymbol(
                chord.symbol, font, symbolSize,
                QPointF(x + LyricLineMetrics::chordPaddingX,
                        LyricLineMetrics::chordBoxTop + LyricLineMetrics::chordPaddingY),
                noted, &symbolWidth);
            box.rect = QRectF(x, LyricLineMetrics::chordBoxTop,
                              symbolWidth + 2 * LyricLineMetrics::chordPaddingX, boxHeight);
            row.chordBoxes.append(std::move(box));
        }

        SheetFlowPiece piece;
        piece.height = metrics.rowHeight();
        piece.rows.append(std::move(row));
        piece.tooTallReason = tooTall;
        pieces.append(std::move(piece));
    }
    return pieces;
}

} // namespace plimsy
