#pragma once

#include <QList>
#include <QStringView>

namespace plimsy {

// Where the rows of a lyric line end on the sheet. A row ends at a break
// opportunity of the text (after spaces, after a hyphen, between CJK
// characters: Unicode line breaking); a word wider than the row alone breaks
// between graphemes. Spaces at the end of a row hang past its edge and never
// begin the next row. Chords count too: where a chord's box would overlap
// the box of the chord before it, the lyric is spread (space goes in before
// the later chord's character), and a chord that would pass the right edge
// takes its word to the next row. A chord on the spaces where a row ends
// goes down with the word after them and stands at the next row's start
// (the spaces stay behind), so a row's chords belong to its words.

// Per UTF-16 unit of the line.
enum RowUnitFlag : quint8 {
    RowUnitSpace = 1,         // hangs at a row's end, takes no width there
    RowUnitWordBreak = 2,     // a row may begin at this unit
    RowUnitGraphemeBreak = 4, // a too-wide word may break before this unit
};

// Which units of `text` may begin a row, by Unicode's rules; `keepTogether`
// (optional, one per unit) marks units that continue a shaped cluster.
QList<quint8> rowUnitFlags(QStringView text, const QList<bool> *keepTogether = nullptr);

struct RowChord
{
    qsizetype index = 0; // 0 to the line's length (clamped)
    double width = 0;    // of its box, in points
    bool pastEnd = false;
};

struct LyricRowSpan
{
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype firstChord = 0; // the row's chords: [firstChord, endChord); the first may
                              // stand on spaces before `start`
    qsizetype endChord = 0;
};

struct LyricRowInput
{
    QList<double> widths;   // per unit, in points
    QList<quint8> flags;    // per unit, RowUnitFlag
    QList<RowChord> chords; // sorted by index
    double maxWidth = 0;
    // Least space between one chord's box and the next.
    double chordGap = 0;
    // How far a chord past the line's end stands after its last character.
    double pastEndSpace = 0;
};

// The rows, in order, covering the whole line (one empty row for an empty
// line). Every row but one whose first grapheme or chord is wider than the
// row alone fits in maxWidth.
QList<LyricRowSpan> breakLyricRows(const LyricRowInput &input);

} // namespace plimsy
