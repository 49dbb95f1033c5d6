#include "song_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plimsy {

namespace {
double clampedOr(double value, double low, double high, double fallback)
{
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}
} // namespace

namespace {

constexpr std::array<const char16_t *, 4> placementNames{u"none", u"top", u"bottom", u"right"};

} // namespace

QString diagramPlacementName(DiagramPlacement placement)
{
    return QString::fromUtf16(placementNames[std::size_t(placement)]);
}

std::optional<DiagramPlacement> diagramPlacementFromName(QStringView name)
{
    for (std::size_t i = 0; i < placementNames.size(); ++i) {
        if (name == QStringView(placementNames[i]))
            return DiagramPlacement(i);
    }
    return std::nullopt;
}

SongLayout SongLayout::inRange() const
{
    SongLayout layout = *this;
    layout.lyricsFontSize =
        clampedOr(lyricsFontSize, minFontSize, maxFontSize, defaultLyricsFontSize);
    layout.lineSpacing = clampedOr(lineSpacing, minLineSpacing, maxLineSpacing, defaultLineSpacing);
    layout.marginPreset = std::clamp<qint64>(marginPreset, 0, marginPresetCount - 1);
    layout.fitPages = std::clamp<qint64>(fitPages, 0, maxFitPages);
    return layout;
}

} // namespace plimsy
