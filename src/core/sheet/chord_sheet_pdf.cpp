/*
 * Turns a song into a sheet in two steps, loading the font and then laying out the pages measured
 * with it. One path stops there, with a document the caller paints on a device prepared by
 * setupDevice. The other goes on to feed each page to the cairo writer and returns the bytes with
 * facts about the result. The two note functions word such facts for the user.
 */
#include "chord_sheet_pdf.h"

#include "cairo_sheet_pdf.h"
#include "chord_sheet_error.h"
#include "chord_sheet_layout_builder.h"
#include "chord_sheet_painter.h"
#include "sheet_fit.h"

#include <cmath>
#include <QPageLayout>
#include <QPagedPaintDevice>

namespace plimsy {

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
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // isfinite then stops infinity.
    if (!(settings.fontSize > 0) || !std::isfinite(settings.fontSize))
        throw ChordSheetError("The lyrics font size must be a positive number.");
    ChordSheetDocument document;
    // The layout is measured with this font and painting needs the same one, so the document keeps
    // both.
    document.font = SheetFont::load(settings.typeface);
    document.layout = layOutSheet(song, *document.font, settings);
    return document;
}

QString missingCharactersNote(const QString &missing)
{
    if (missing.isEmpty())
        return {};
    QStringList named;
    for (qsizetype i = 0; i < missing.size(); ++i) {
        // A character past the BMP takes two units: D83D DE00 becomes the single entry U+1F600. A
        // high surrogate at the very end has no partner and is listed by its own value.
        const char32_t codePoint = missing[i].isHighSurrogate() && i + 1 < missing.size()
                                       ? QChar::surrogateToUcs4(missing[i], missing[i + 1])
                                       : missing[i].unicode();
        // The second half of the pair is used up, so it must not be listed again.
        if (codePoint > 0xFFFF)
            ++i;
        named.append(QStringLiteral("U+%1").arg(quint32(codePoint), 4, 16, QChar(u'0')).toUpper());
    }
    return QStringLiteral("No installed font has %1 (%2); a box stands in %3.")
        .arg(named.size() == 1 ? QStringLiteral("this character")
                               : QStringLiteral("these characters"),
             named.join(QStringLiteral(", ")),
             named.size() == 1 ? QStringLiteral("its place") : QStringLiteral("their places"));
}

QString typefaceNote(SheetTypeface asked, SheetTypeface used)
{
    if (asked == used)
        return {};
    return QStringLiteral("%1 is not installed; the sheet is set in the monospaced font.")
        .arg(asked == SheetTypeface::Sans ? QStringLiteral("Noto Sans")
                                          : QStringLiteral("Noto Serif"));
}

ChordSheetPdf buildChordSheetPdfBytes(const Song &song, const PdfLayoutSettings &settings)
{
    const ChordSheetDocument document = buildChordSheetPdf(song, settings);
    ChordSheetPdf pdf;
    // Through cairo, as books are: every run's text named for copying, in
    // every script, as typed.
    CairoSheetPdf writer(*document.font);
    writer.setMetadata(song.title, QString());
    for (const SheetPage &page : document.layout.pages)
        writer.addPage(page, document.layout.fonts);
    pdf.bytes = writer.finish();
    pdf.pageCount = document.pageCount();
    pdf.missingCharacters = document.layout.missingCharacters;
    // Size and typeface are read back from what was laid out, since either can differ from the
    // settings.
    pdf.lyricsFontSize = document.layout.lyricsFontSize;
    pdf.typeface = document.font->typeface();
    return pdf;
}

} // namespace plimsy
