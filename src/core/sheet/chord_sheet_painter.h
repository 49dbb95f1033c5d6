#pragma once

#include "chord_sheet_layout.h"
#include "sheet_font.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

namespace plimsy {

// Draws laid-out pages onto a printer or the screen with one painter, so the
// preview and the printout are the same drawing (PDF files are written by
// CairoSheetPdf from the same pages). Text is drawn as glyph runs of the
// sheet font with font merging off, so no fallback can slip in.
class ChordSheetPainter
{
public:
    // Where the A4 sheet goes on a page of another size (a printer set to
    // Letter): scaled to fit and centred. On A4 it is 1 and no offset.
    struct Placement
    {
        double scale = 1.0;
        QPointF offset; // in points
    };
    static Placement placementOn(const QSizeF &pagePoints);
    // The device's paper in points, unrounded.
    static QSizeF pagePoints(const QPagedPaintDevice &device);

    explicit ChordSheetPainter(const SheetFont &font) : m_font(font) {}

    // Pages follow one another with QPagedPaintDevice::newPage(). The device
    // must be set up for A4 with zero margins. Throws ChordSheetError.
    void paint(const ChordSheetLayout &layout, QPagedPaintDevice &device) const;
    // Draws one page with a painter that is already active, `unitsPerPoint`
    // device units to a point, from the page's top-left at the painter's
    // origin: how the preview draws exactly what prints. Throws
    // ChordSheetError.
    // `companionFonts` is the layout's list its characters name.
    void paintPage(const SheetPage &page, const QStringList &companionFonts, QPainter &painter,
                   double unitsPerPoint) const;

private:
    const SheetFont &m_font;
};

} // namespace plimsy
