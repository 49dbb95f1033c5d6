#pragma once

#include "chord_sheet_layout.h"
#include "sheet_font.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace plimsy {

// A PDF of laid-out pages written through cairo: the same drawing as the
// painter's (glyph runs of the sheet font and its companions, rules, chord
// boxes, slanted and thickened rows), with what a book needs beyond Qt's
// writer: named destinations, links to them, an outline, the document's
// title and author, and the text of every run named for copying (shaped
// runs as one cluster, so they copy out as typed).
class CairoSheetPdf
{
public:
    struct Link
    {
        QRectF rect; // on the page, in points from its top-left
        QString destination;
    };
    struct Destination
    {
        QString name;
        double y = 0; // from the page's top, in points
    };
    // Entries of the outline, each under an earlier one (`parent`: its
    // index) or at the top (-1).
    struct OutlineEntry
    {
        QString title;
        QString destination;
        int parent = -1;
    };

    explicit CairoSheetPdf(const SheetFont &font);
    ~CairoSheetPdf();
    CairoSheetPdf(const CairoSheetPdf &) = delete;
    CairoSheetPdf &operator=(const CairoSheetPdf &) = delete;

    void setMetadata(const QString &title, const QString &author);
    // One A4 page; `companionFonts` is the list its characters' fonts name.
    void addPage(const SheetPage &page, const QStringList &companionFonts,
                 const QList<Destination> &destinations = {}, const QList<Link> &links = {});
    void setOutline(const QList<OutlineEntry> &entries);
    qsizetype pageCount() const { return m_pages; }
    // The whole PDF. Throws ChordSheetError when cairo could not write it.
    QByteArray finish();

private:
    void drawRow(const SheetRow &row, const QStringList &companions);
    void drawCharacters(const QList<SheetCharacter> &characters, const QList<SheetTextSpan> &spans,
                        const QStringList &companions, bool thicken);
    void check() const;

    const SheetFont &m_font;
    const SheetFont *m_rowFont = &m_font; // the face of the row being drawn
    QByteArray m_bytes;
    cairo_surface_t *m_surface = nullptr;
    cairo_t *m_cairo = nullptr;
    qsizetype m_pages = 0;
    QList<OutlineEntry> m_outline;
};

} // namespace plimsy
