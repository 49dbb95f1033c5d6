#pragma once

#include "lyric_rows.h"

#include <algorithm>

namespace plimsy {

// The fixed geometry of a line card, shared by the card (which places its
// parts by it) and the line list (which must know every card's height
// without building it).
struct LineCardMetrics
{
    static constexpr int padding = 8;
    static constexpr int spacing = 6;
    static constexpr int handleWidth = 22;
    static constexpr int numberSize = 28;
    static constexpr int smallButton = 16 + 2 * 6;  // a 16-px icon, 6 around it
    static constexpr int removeButton = 18 + 2 * 6; // an 18-px icon
    static constexpr int buttonsWidth = 2 * smallButton + removeButton;
    static constexpr int contentLeft = padding + handleWidth + spacing + numberSize + spacing;
    static constexpr int editFieldHeight = LyricRows::textRowHeight;
    static constexpr int editGap = 2;
    static constexpr int counterHeight = 14;
    // The header of a section, above the card of its first line.
    static constexpr int sectionBand = 32;

    // Width of the chord-and-lyric area of a card `cardWidth` wide.
    static constexpr int contentWidth(int cardWidth)
    {
        return std::max(0, cardWidth - contentLeft - spacing - buttonsWidth - padding);
    }
    static constexpr int contentHeight(int rows, bool editing)
    {
        if (editing)
            return LyricRows::chordBandHeight + editFieldHeight + editGap + counterHeight;
        // An empty text still takes the room of one row: every card is at
        // least as tall as its buttons and number.
        return std::max(rows, 1) * LyricRows::rowPitch;
    }
    static constexpr int cardHeight(int rows, bool editing)
    {
        return 2 * padding + contentHeight(rows, editing);
    }
};

} // namespace plimsy
