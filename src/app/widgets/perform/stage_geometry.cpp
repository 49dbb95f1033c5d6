/*
 * Works out, from layout, screen and page size, the scale, the page pitch and the rectangles the
 * stage paints in.
 */
#include "stage_geometry.h"

#include <algorithm>

namespace plimsy {

namespace {

constexpr double gap = 24; // at the sides of the pages, and between them

} // namespace

StageGeometry StageGeometry::of(StageLayout layout, QSize screen, QSizeF pagePoints)
{
    StageGeometry geometry;
    geometry.layout = layout;
    // At least 1, as a widget may have no size yet.
    const double width = std::max(screen.width(), 1);
    const double height = std::max(screen.height(), 1);
    geometry.columns = layout == StageLayout::OneColumn ? 1 : 2;
    // Two columns on 1920 pixels leave (1920 - 3 * 24) / 2 = 924 each.
    const double columnWidth =
        std::max(1.0, (width - (geometry.columns + 1) * gap) / geometry.columns);
    geometry.scale = columnWidth / pagePoints.width();
    // Whole pages must fit in height as well, so the smaller scale wins.
    if (layout == StageLayout::TwoPages)
        geometry.scale = std::min(geometry.scale, (height - gap) / pagePoints.height());
    const double pageHeight = pagePoints.height() * geometry.scale;
    const double pageWidth = pagePoints.width() * geometry.scale;
    geometry.pitch = pageHeight + gap;
    // With two pages a column's window is exactly one pitch, so the second column begins at the
    // next page's top.
    geometry.window = layout == StageLayout::TwoPages ? geometry.pitch : height;
    geometry.top = layout == StageLayout::TwoPages ? gap / 2 : 0;
    // Pages narrower than their column (two pages on a tall screen) stand
    // in the middle.
    const double used = geometry.columns * pageWidth + (geometry.columns - 1) * gap;
    const double left = std::max(gap, (width - used) / 2);
    for (int column = 0; column < geometry.columns; ++column)
        geometry.columnRects[column] = QRectF(left + column * (pageWidth + gap), 0, pageWidth,
                                              std::min(height, geometry.top + geometry.window));
    return geometry;
}

} // namespace plimsy
