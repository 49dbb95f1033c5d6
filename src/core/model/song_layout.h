#pragma once

#include <optional>
#include <QString>
#include <QtGlobal>

namespace plimsy {

// Where a sheet draws its chord diagrams: above the lyrics on the first
// page, below them on the last, or in a column at the right of the first
// page.
enum class DiagramPlacement { None, Top, Bottom, Right };

// How chords are set over the words: in light boxes (chips), or as bold
// text alone (plain: for black-and-white printers, and fewer pages).
enum class ChordStyle { Chips, Plain };

// The sheet's face for words and chords: the monospaced one it was made
// with, or a proportional sans or serif (Noto Sans, Noto Serif), which set
// more words to a line.
enum class SheetTypeface { Mono, Sans, Serif };

// "mono", "sans", "serif": as song files and the tool name them.
QString sheetTypefaceName(SheetTypeface typeface);
std::optional<SheetTypeface> sheetTypefaceFromName(QStringView name);

// "none", "top", "bottom", "right": as song files and the tool name them.
QString diagramPlacementName(DiagramPlacement placement);
std::optional<DiagramPlacement> diagramPlacementFromName(QStringView name);

// The values that shape a song's chord sheet, as the song holds them.
// A song file may hold any number here (-1e9, 1e300, NaN); the file keeps
// them as they are until the user changes one, and everything that lays a
// sheet out reads them through inRange().
struct SongLayout
{
    static constexpr double defaultLyricsFontSize = 14.0;
    static constexpr double defaultLineSpacing = 10.0;
    static constexpr qint64 defaultMarginPreset = 1;

    static constexpr double minFontSize = 1.0;
    static constexpr double maxFontSize = 200.0;
    static constexpr double minLineSpacing = 0.0;
    static constexpr double maxLineSpacing = 200.0;
    static constexpr qint64 marginPresetCount = 3; // Narrow, Normal, Wide
    static constexpr qint64 maxFitPages = 2;

    double lyricsFontSize = defaultLyricsFontSize;
    double lineSpacing = defaultLineSpacing; // points after every lyric line
    qint64 marginPreset = defaultMarginPreset;
    bool twoColumns = false;
    // Print the lyrics as large as fits this many pages (0: at their own
    // size). The song's own size is kept.
    qint64 fitPages = 0;
    // A chorus recall prints the whole chorus again, not only its label.
    bool repeatChoruses = false;
    // In two columns, a line's new page starts a new column instead.
    bool pageBreakColumns = false;
    // Chord diagrams (for the song's instrument), and whether they are
    // drawn for a left-handed player (strings mirrored).
    DiagramPlacement diagrams = DiagramPlacement::None;
    bool leftHanded = false;
    ChordStyle chordStyle = ChordStyle::Chips;
    SheetTypeface typeface = SheetTypeface::Mono;

    // The same layout with every value in the range a sheet is laid out in;
    // a value that is not a number becomes the default.
    SongLayout inRange() const;

    friend bool operator==(const SongLayout &, const SongLayout &) = default;
};

} // namespace plimsy
