#include "sheet_fit.h"

#include "chord_sheet_error.h"
#include "chord_sheet_layout_builder.h"

#include <cmath>
#include <optional>

namespace plimsy {

namespace {
constexpr double fitStep = 0.5;
} // namespace

ChordSheetLayout layOutSheet(const Song &song, const SheetFont &font,
                             const PdfLayoutSettings &settings, int *layoutsMade)
{
    int made = 0;
    const auto layOut = [&](double size) {
        PdfLayoutSettings sized = settings;
        sized.fontSize = size;
        // The line gap shrinks with the lyrics, as the whole sheet would
        // when zoomed: a small lyric under the song's full gap reads as
        // loose lines, not as a song.
        if (size != settings.fontSize)
            sized.lineSpacing = settings.lineSpacing * size / settings.fontSize;
        ++made;
        if (layoutsMade)
            *layoutsMade = made;
        return ChordSheetLayoutBuilder(font, sized).build(song);
    };
    const double ownSize = settings.fontSize;
    const double smallest = PdfLayoutSettings::minFittedFontSize;
    if (settings.fitPages <= 0 || ownSize <= smallest)
        return layOut(ownSize);
    // A sheet too long to build at one size may still fit at a smaller one.
    const auto fits = [&](double size, std::optional<ChordSheetLayout> &kept) {
        try {
            ChordSheetLayout layout = layOut(size);
            const bool fitting = layout.pages.size() <= settings.fitPages;
            kept = std::move(layout);
            return fitting;
        } catch (const ChordSheetError &) {
            kept.reset();
            return false;
        }
    };
    std::optional<ChordSheetLayout> best;
    if (fits(ownSize, best))
        return std::move(*best);
    // Sizes smallest + k * step for k in [0, steps): the largest that fits.
    const int steps = int(std::ceil((ownSize - smallest) / fitStep));
    int low = -1;     // the largest k known to fit
    int high = steps; // the smallest k known not to
    std::optional<ChordSheetLayout> lowLayout;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        std::optional<ChordSheetLayout> tried;
        if (fits(smallest + middle * fitStep, tried)) {
            low = middle;
            lowLayout = std::move(tried);
        } else {
            high = middle;
        }
    }
    if (lowLayout)
        return std::move(*lowLayout);
    // Not even the smallest size fits: the sheet at that size, as long as it
    // is.
    return layOut(smallest);
}

} // namespace plimsy
