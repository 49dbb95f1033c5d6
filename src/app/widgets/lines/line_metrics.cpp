#include "line_metrics.h"

#include "theme/theme.h"

namespace plimsy {

namespace {

// Two rows of text a line, nothing around them: 25 lines of a song in the
// list of a laptop's window.
constexpr LineMetrics compact{
    .density = LineDensity::Compact,
    .fontPixelSize = 13,
    .chordBandHeight = 10,
    .textRowHeight = 15,
    .chipFontPixelSize = 10,
    .chipTopInset = 0,
    .padding = 0,
    .sidePadding = 2,
    .spacing = 4,
    .handleWidth = 14,
    .numberSize = 28,
    .smallButton = 14 + 2 * 3,
    .removeButton = 14 + 2 * 3,
    .editFieldHeight = 20,
    .editGap = 1,
    .counterHeight = 13,
    .sectionBand = 26,
    .listPadding = 4,
    .cardGap = 0,
};

constexpr LineMetrics roomy{
    .density = LineDensity::Roomy,
    .fontPixelSize = 18,
    .chordBandHeight = 24,
    .textRowHeight = 26, // 18 px at a line height of 1.4
    .chipFontPixelSize = 13,
    .chipTopInset = 2, // a 20-px chip centred in its 24-px band
    .padding = 8,
    .sidePadding = 8,
    .spacing = 6,
    .handleWidth = 22,
    .numberSize = 28,
    .smallButton = 16 + 2 * 6,  // a 16-px icon, 6 around it
    .removeButton = 18 + 2 * 6, // an 18-px icon
    .editFieldHeight = 26,
    .editGap = 2,
    .counterHeight = 14,
    .sectionBand = 32,
    .listPadding = 16,
    .cardGap = 8,
};

} // namespace

const LineMetrics &LineMetrics::of(LineDensity density)
{
    return density == LineDensity::Compact ? compact : roomy;
}

QFont LineMetrics::lyricFont() const
{
    QFont font(Theme::lyricFontFamily);
    font.setPixelSize(fontPixelSize);
    return font;
}

QFont LineMetrics::chipFont() const
{
    QFont font(Theme::lyricFontFamily);
    font.setPixelSize(chipFontPixelSize);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace plimsy
