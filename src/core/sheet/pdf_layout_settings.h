#pragma once

#include "model/song.h"
#include "theory/chord_degrees.h"

#include <QMarginsF>

namespace plimsy {

// The layout values of one chord sheet build, in PDF points.
struct PdfLayoutSettings
{
    double fontSize = SongLayout::defaultLyricsFontSize; // lyrics size
    double lineSpacing = SongLayout::defaultLineSpacing; // space after every lyric line
    double marginPoints = 48.0;                          // equal page margin on all four sides
    bool twoColumns = false;
    // Under a capo, print the shapes played with it, as a player reads
    // them; false prints the sounding chords (and the header then gives no
    // capo instruction).
    bool capoShapes = true;
    // Lay the lyrics out as large as fits this many pages, from
    // minFittedFontSize up to fontSize (0: at fontSize).
    int fitPages = 0;
    // A recall prints its chorus in full.
    bool repeatChoruses = false;
    // In two columns a page break starts a new column.
    bool pageBreakColumns = false;
    // Chords by their letters, or as degrees of the song's key.
    ChordNames chordNames = ChordNames::Letters;
    // Chord diagrams for this instrument ("guitar", ...; empty: none), placed
    // as asked (Top when None), mirrored for a left-handed player.
    QString diagramInstrument;
    DiagramPlacement diagramPlacement = DiagramPlacement::None;
    bool leftHanded = false;
    ChordStyle chordStyle = ChordStyle::Chips;
    SheetTypeface typeface = SheetTypeface::Mono;
    // Page numbers and the running title on a sheet of several pages (a
    // book numbers its pages itself).
    bool pageFurniture = true;
    static constexpr double minFittedFontSize = 6.0;

    QMarginsF margin() const { return {marginPoints, marginPoints, marginPoints, marginPoints}; }

    // The margin table: Narrow 24, Normal 48, Wide 72. A preset outside 0..2
    // is clamped into that range.
    static double marginPointsForPreset(qint64 preset);

    // The settings a song's layout asks for, every value brought into range
    // first (a song file may hold any number).
    static PdfLayoutSettings fromLayout(const SongLayout &layout);
    // The song's layout, with its diagrams for its instrument (guitar when
    // it names none) when the layout asks for them.
    static PdfLayoutSettings fromSong(const Song &song);

    friend bool operator==(const PdfLayoutSettings &, const PdfLayoutSettings &) = default;
};

} // namespace plimsy
