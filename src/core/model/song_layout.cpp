#include "song_layout.h"

#include <algorithm>
#include <cmath>

namespace plimsy {

namespace {
double clampedOr(double value, double low, double high, double fallback)
{
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}
} // namespace

SongLayout SongLayout::inRange() const
{
    return SongLayout{clampedOr(lyricsFontSize, minFontSize, maxFontSize, defaultLyricsFontSize),
                      clampedOr(lineSpacing, minLineSpacing, maxLineSpacing, defaultLineSpacing),
                      std::clamp<qint64>(marginPreset, 0, marginPresetCount - 1), twoColumns,
                      std::clamp<qint64>(fitPages, 0, maxFitPages)};
}

} // namespace plimsy
