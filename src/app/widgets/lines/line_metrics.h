#pragma once

#include <algorithm>
#include <QFont>

namespace plimsy {

// How much room a line takes in the list: compact rows (a chord row over a
// lyric row, buttons shown where the pointer or the keyboard is) or the
// roomy cards.
enum class LineDensity { Compact, Roomy };

// The fixed geometry of the lines in one density, shared by the text rows
// (which lay out by it), the cards (which place their parts by it) and the
// line list (which must know every card's height without building it).
struct LineMetrics
{
    LineDensity density;
    int fontPixelSize;
    int chordBandHeight;
    int textRowHeight;
    int chipFontPixelSize;
    int chipTopInset; // from the top of the chord band
    // Inside a card: above and below its rows, and at its left and right.
    int padding;
    int sidePadding;
    int spacing;
    int handleWidth;
    int numberSize;
    int smallButton;
    int removeButton;
    int editFieldHeight;
    int editGap;
    int counterHeight;
    // The header of a section, above the card of its first line.
    int sectionBand;
    // Around the list, and below every card.
    int listPadding;
    int cardGap;

    static const LineMetrics &of(LineDensity density);

    bool isCompact() const { return density == LineDensity::Compact; }
    int rowPitch() const { return chordBandHeight + textRowHeight; }
    // The top of row `row`'s chord band.
    int bandTop(int row) const { return row * rowPitch(); }
    QFont lyricFont() const;
    QFont chipFont() const;
    int buttonsWidth() const { return 2 * smallButton + removeButton; }
    // A compact row's handle, shown only under the pointer, lies over the
    // left of its number's gutter (the number stands at the right of it).
    int numberLeft() const { return sidePadding + (isCompact() ? 0 : handleWidth + spacing); }
    int contentLeft() const { return numberLeft() + numberSize + spacing; }
    // Width of the chord-and-lyric area of a card `cardWidth` wide.
    int contentWidth(int cardWidth) const
    {
        return std::max(0, cardWidth - contentLeft() - spacing - buttonsWidth() - sidePadding);
    }
    int contentHeight(int rows, bool editing) const
    {
        if (editing)
            return chordBandHeight + editFieldHeight + editGap + counterHeight;
        // An empty text still takes the room of one row: every card is at
        // least as tall as its buttons and number.
        return std::max(rows, 1) * rowPitch();
    }
    int cardHeight(int rows, bool editing) const
    {
        return 2 * padding + contentHeight(rows, editing);
    }
};

} // namespace plimsy
