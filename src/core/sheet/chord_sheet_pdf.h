#pragma once

#include "chord_sheet_layout.h"
#include "model/song.h"
#include "pdf_layout_settings.h"
#include "sheet_font.h"

#include <memory>
#include <QByteArray>

class QPagedPaintDevice;

namespace plimsy {

// A laid-out chord sheet, ready to be drawn onto a PDF writer or a printer.
struct ChordSheetDocument
{
    std::shared_ptr<const SheetFont> font;
    ChordSheetLayout layout;

    int pageCount() const { return int(layout.pages.size()); }
    // Draws every page; the device must be set up with setupDevice().
    void paint(QPagedPaintDevice &device) const;
    // A4 portrait, zero margins, drawing in hundredths of a point.
    static void setupDevice(QPagedPaintDevice &device);
};

struct ChordSheetPdf
{
    QByteArray bytes;
    int pageCount = 0;
    // Characters no installed font has (drawn as outlined boxes).
    QString missingCharacters;
    // The lyrics size laid out (the fitted one when fitting to pages).
    double lyricsFontSize = 0;
    // The face the sheet is set in: the one asked for, or the monospaced
    // one when the system lacks it.
    SheetTypeface typeface = SheetTypeface::Mono;
};

// What to tell the user when the face asked for is not the one used, or an
// empty text.
QString typefaceNote(SheetTypeface asked, SheetTypeface used);

// What to tell the user about characters no installed font has, or an
// empty text when there are none.
QString missingCharactersNote(const QString &missing);

// Both work on their own copies and share nothing mutable but the font data
// cache, so they may run on any thread, several at a time. They throw
// ChordSheetError with a reason for the user when the sheet cannot be built.
ChordSheetDocument buildChordSheetPdf(const Song &song, const PdfLayoutSettings &settings);
ChordSheetPdf buildChordSheetPdfBytes(const Song &song, const PdfLayoutSettings &settings);

} // namespace plimsy
