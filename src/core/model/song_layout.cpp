/*
 * Translates the layout's typeface and diagram placement to and from their names, and brings a
 * layout's numbers into the range a sheet can use. The name tables serve both directions, with the
 * enum's value as the index.
 */
#include "song_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plimsy {

namespace {
double clampedOr(double value, double low, double high, double fallback)
{
    // NaN has to be caught first, because it compares false with both bounds and std::clamp would
    // hand it back. Infinities are clamped like other numbers.
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}
} // namespace

namespace {

// The order must follow DiagramPlacement, and that of typefaceNames SheetTypeface: a name moved
// out of place would be read and written as another value.
constexpr std::array<const char16_t *, 4> placementNames{u"none", u"top", u"bottom", u"right"};
constexpr std::array<const char16_t *, 3> typefaceNames{u"mono", u"sans", u"serif"};

} // namespace

QString sheetTypefaceName(SheetTypeface typeface)
{
    return QString::fromUtf16(typefaceNames[std::size_t(typeface)]);
}

std::optional<SheetTypeface> sheetTypefaceFromName(QStringView name)
{
    for (std::size_t i = 0; i < typefaceNames.size(); ++i) {
        // The match is exact and case-sensitive; an unknown name gives nullopt, which leaves the
        // fallback to the caller.
        if (name == QStringView(typefaceNames[i]))
            return SheetTypeface(i);
    }
    return std::nullopt;
}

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
    // Works on a copy, so the song keeps the values its file held and fields without a range pass
    // through unchanged.
    SongLayout layout = *this;
    layout.lyricsFontSize =
        clampedOr(lyricsFontSize, minFontSize, maxFontSize, defaultLyricsFontSize);
    layout.lineSpacing = clampedOr(lineSpacing, minLineSpacing, maxLineSpacing, defaultLineSpacing);
    // Presets count from 0, so with three of them a value of 7 becomes 2 and -1 becomes 0.
    layout.marginPreset = std::clamp<qint64>(marginPreset, 0, marginPresetCount - 1);
    layout.fitPages = std::clamp<qint64>(fitPages, 0, maxFitPages);
    return layout;
}

} // namespace plimsy
