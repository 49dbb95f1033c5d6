#include "pdf_layout_settings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plimsy {

double PdfLayoutSettings::marginPointsForPreset(qint64 preset)
{
    static constexpr std::array<double, 3> marginTable{24.0, 48.0, 72.0};
    return marginTable[std::size_t(std::clamp<qint64>(preset, 0, 2))];
}

namespace {
double clampedOr(double value, double low, double high, double fallback)
{
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}
} // namespace

double PdfLayoutSettings::clampedFontSize(double value)
{
    return clampedOr(value, minFontSize, maxFontSize, Song::defaultLyricsFontSize);
}

double PdfLayoutSettings::clampedLineSpacing(double value)
{
    return clampedOr(value, minLineSpacing, maxLineSpacing, Song::defaultLineSpacing);
}

PdfLayoutSettings PdfLayoutSettings::fromValues(double fontSize, double lineSpacing,
                                                qint64 marginPreset, bool twoColumns)
{
    return PdfLayoutSettings{clampedFontSize(fontSize), clampedLineSpacing(lineSpacing),
                             marginPointsForPreset(marginPreset), twoColumns};
}

PdfLayoutSettings PdfLayoutSettings::fromSong(const Song &song)
{
    return fromValues(song.lyricsFontSize, song.lineSpacing, song.marginPreset, song.twoColumns);
}

} // namespace plimsy
