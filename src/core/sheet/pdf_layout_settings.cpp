#include "pdf_layout_settings.h"

#include <algorithm>
#include <array>

namespace plimsy {

double PdfLayoutSettings::marginPointsForPreset(qint64 preset)
{
    static constexpr std::array<double, 3> marginTable{24.0, 48.0, 72.0};
    return marginTable[std::size_t(std::clamp<qint64>(preset, 0, 2))];
}

PdfLayoutSettings PdfLayoutSettings::fromSong(const Song &song)
{
    return PdfLayoutSettings{song.lyricsFontSize, song.lineSpacing,
                             marginPointsForPreset(song.marginPreset), song.twoColumns};
}

} // namespace plimsy
