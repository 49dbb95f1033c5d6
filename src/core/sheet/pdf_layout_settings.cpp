/*
 * Turns a song's stored layout into the settings of one sheet build: fromSong starts from
 * fromLayout, which brings the values into range and looks up the margin, then adds the diagram
 * instrument.
 */
#include "pdf_layout_settings.h"

#include "theory/keyboard_voicing.h"
#include "theory/song_fingering.h"

#include <algorithm>
#include <array>

namespace plimsy {

double PdfLayoutSettings::marginPointsForPreset(qint64 preset)
{
    // Raising marginPresetCount without a new entry here would still compile and give that preset
    // a margin of 0.
    static constexpr std::array<double, SongLayout::marginPresetCount> marginTable{24.0, 48.0,
                                                                                   72.0};
    // The clamp comes before the cast, which would turn -1 into a huge index: -1 gives 24, 7 gives
    // 72.
    return marginTable[std::size_t(
        std::clamp<qint64>(preset, 0, SongLayout::marginPresetCount - 1))];
}

PdfLayoutSettings PdfLayoutSettings::fromLayout(const SongLayout &layout)
{
    const SongLayout values = layout.inRange();
    // Members not set below, such as capoShapes and pageFurniture, keep their defaults.
    PdfLayoutSettings settings;
    settings.fontSize = values.lyricsFontSize;
    settings.lineSpacing = values.lineSpacing;
    settings.marginPoints = marginPointsForPreset(values.marginPreset);
    settings.twoColumns = values.twoColumns;
    settings.fitPages = int(values.fitPages);
    settings.repeatChoruses = values.repeatChoruses;
    settings.pageBreakColumns = values.pageBreakColumns;
    settings.diagramPlacement = values.diagrams;
    settings.leftHanded = values.leftHanded;
    settings.chordStyle = values.chordStyle;
    settings.typeface = values.typeface;
    return settings;
}

PdfLayoutSettings PdfLayoutSettings::fromSong(const Song &song)
{
    PdfLayoutSettings settings = fromLayout(song.layout);
    // Otherwise the instrument stays empty, which means no diagrams.
    if (song.layout.diagrams != DiagramPlacement::None) {
        settings.diagramInstrument = songDiagramInstrument(song);
    }
    return settings;
}

} // namespace plimsy
