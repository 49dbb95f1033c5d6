#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace plimsy {

// How the stage sets a song out on the screen: one column of pages as wide
// as the screen, two columns (the strip going on from the foot of the left
// to the top of the right), or two whole pages side by side.
enum class StageLayout { OneColumn, TwoColumns, TwoPages };

// Where a layout puts the song's strip (its pages one under another) on a
// screen of a given size.
struct StageGeometry
{
    static StageGeometry of(StageLayout layout, QSize screen, QSizeF pagePoints);

    StageLayout layout = StageLayout::OneColumn;
    int columns = 1;
    double scale = 1;  // pixels a point
    double pitch = 0;  // pixels from one page's top to the next one's
    double window = 0; // pixels of the strip a column shows
    double top = 0;    // above the strip, in each column
    QRectF columnRects[2];
    // Whole pages are shown: a turn keeps nothing of the last screen, and
    // the strip runs to its last page's foot.
    bool wholePages() const { return layout == StageLayout::TwoPages; }
};

} // namespace plimsy
