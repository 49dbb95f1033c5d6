#include "chord_sheet_pdf.h"

#include "chord_sheet_error.h"
#include "chord_sheet_layout_builder.h"
#include "chord_sheet_painter.h"

#include <cmath>
#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

namespace plimsy {

namespace {
// Qt's PDF writer rounds font sizes to whole device units and positions to
// 1/64 unit; at 7200 units per inch both errors fall below 0.001 pt.
constexpr int deviceResolution = 7200;
} // namespace

void ChordSheetDocument::setupDevice(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

void ChordSheetDocument::paint(QPagedPaintDevice &device) const
{
    ChordSheetPainter(*font).paint(layout, device);
}

ChordSheetDocument buildChordSheetPdf(const Song &song, const PdfLayoutSettings &settings)
{
    if (!(settings.fontSize > 0) || !std::isfinite(settings.fontSize))
        throw ChordSheetError("The lyrics font size must be a positive number.");
    ChordSheetDocument document;
    document.font = SheetFont::load();
    document.layout = ChordSheetLayoutBuilder(*document.font, settings).build(song);
    return document;
}

ChordSheetPdf buildChordSheetPdfBytes(const Song &song, const PdfLayoutSettings &settings)
{
    const ChordSheetDocument document = buildChordSheetPdf(song, settings);
    ChordSheetPdf pdf;
    {
        QBuffer buffer(&pdf.bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(deviceResolution);
        ChordSheetDocument::setupDevice(writer);
        document.paint(writer);
    }
    pdf.pageCount = document.pageCount();
    return pdf;
}

} // namespace plimsy
