#pragma once

#include "model/lyric_line.h"
#include "pdf_layout_settings.h"
#include "sheet_flow_piece.h"
#include "sheet_font.h"

#include <QList>
#include <QStringView>

namespace plimsy {

// How one lyric line is set on the chord sheet: every UTF-16 code unit is
// measured and placed on its own by the font's advance widths, so a chord
// and its character take their x from one and the same sum; lines wrap at
// word boundaries, and chords never overlap one another or pass the row's
// right edge (the lyric spreads under them instead).

// One row of a wrapped lyric line: text[start, end).
struct VisualLine
{
    QStringView text;
    qsizetype start = 0;
    qsizetype end = 0;

    friend bool operator==(const VisualLine &a, const VisualLine &b)
    {
        return a.text == b.text && a.start == b.start && a.end == b.end;
    }
};

// Sizes derived from the lyrics font size fs, in points.
struct LyricLineMetrics
{
    explicit LyricLineMetrics(double fontSize, ChordStyle style = ChordStyle::Chips)
        : fontSize(fontSize), style(style)
    {}

    double fontSize;
    ChordStyle style;
    // A chords-only row. Plain chords need no box: the chord's size and a
    // point.
    double chordBandHeight() const
    {
        return style == ChordStyle::Plain ? chordSymbolSize() + 1.0 : fontSize * 9.0 / 7.0;
    }
    double rowHeight() const { return fontSize + chordBandHeight() + 4.0; }
    double rowWithoutChordsHeight() const { return fontSize + 4.0; }
    double blankLineHeight() const { return rowHeight() / 2; }
    double chordSymbolSize() const { return fontSize * 5.0 / 7.0; }

    static constexpr double chordBoxTop = 2.0;
    static constexpr double chordPaddingX = 4.0;
    static constexpr double chordPaddingY = 1.0;
    // Where a chord's box starts and how much room is round its symbol.
    double boxTop() const { return style == ChordStyle::Plain ? 0.0 : chordBoxTop; }
    double paddingX() const { return style == ChordStyle::Plain ? 0.0 : chordPaddingX; }
    double paddingY() const { return style == ChordStyle::Plain ? 0.0 : chordPaddingY; }
    // Least space between two chord boxes on a row.
    static constexpr double chordGap = 2.0;
};

// Advance of one code unit in em; U+3000 counts 1 em whatever the font says,
// a unit without a glyph 0.
double charAdvanceWidth(char16_t unit, const SheetFont &font);

// x of the character at `index` within a row: the sum of the advances before
// it, stopping at the end of the text.
double charXPos(QStringView rowText, qsizetype index, const SheetFont &font, double fontSize);

// Rows that fit `maxWidth` by the wrapping rule (see LyricRowBreaker): at
// word boundaries, inside a word only when it alone is wider than the row.
QList<VisualLine> splitByWidth(QStringView text, const SheetFont &font, double maxWidth,
                               double fontSize);

// The rows the row breaker found, as slices of `text`.
struct LyricRowSpan;
QList<VisualLine> rowsOf(QStringView text, const QList<LyricRowSpan> &spans);

// The pieces of one lyric line for the page flow: one per visual line. A row
// without chords has no chord band; a row of spaces with chords is its chord
// band alone; a line of spaces (or none) without chords is a blank of half a
// row, marked as spacing. Chords go with the row that holds their
// character; an index equal to the length stands after the last character,
// one past it a space further on, one before the start at the start.
// Characters the sheet font lacks are set in companion fonts, noted in `use`
// (see SheetText); without `use` they are noted nowhere.
struct CompanionUse;
QList<SheetFlowPiece> buildLyricLine(const LyricLine &line, const SheetFont &font,
                                     const PdfLayoutSettings &settings, double maxWidth,
                                     CompanionUse *use = nullptr);

// A chord symbol in its box's font and size from `origin`; answers its width.
QList<SheetCharacter> placeSymbol(const QString &symbol, const SheetFont &font, double size,
                                  QPointF origin, CompanionUse &use, double *width);

// Characters of `text` at `size` from `origin` (top of the text line), one
// after another by advance width. Units without a glyph are skipped. A unit
// whose advance is 0 (a combining accent) sits on the character before it:
// the pair is drawn as the precomposed character where the font has one
// ("e" + U+0301 as "é"), else the accent is drawn at that character's x.
// `characterOfUnit` (optional) receives, for each unit and one past the
// last, the index of the first character placed from there on.
QList<SheetCharacter> placeCharacters(QStringView text, const SheetFont &font, double size,
                                      QPointF origin, QList<qsizetype> *characterOfUnit = nullptr);

} // namespace plimsy
