#pragma once

#include "book_text.h"
#include "sheet/cairo_sheet_pdf.h"

#include <QList>
#include <QString>

namespace plimsy {

// A page the book makes itself, with what leads to and from it.
struct BookPage
{
    SheetPage page;
    QList<CairoSheetPdf::Destination> destinations;
    QList<CairoSheetPdf::Link> links;
};

// One line of a listing: a text (a title, a first line) with a detail in
// smaller type (the artist), dot leaders and its page number at the right,
// the whole line a link; or a group's heading (an artist in the index of
// artists), set bold, its entries indented under it.
struct ListingEntry
{
    QString text;
    QString detail;
    int page = 0;
    QString destination;
    bool group = false;
    bool indented = false;
};

// The contents and the indexes: a heading, then a line an entry, over as
// many pages as they take; in two columns when one column would not hold
// them on the first page.
class BookListing
{
public:
    static constexpr double margin = 48.0;
    static constexpr double headingSize = 18.0;
    static constexpr double entrySize = 11.0;
    static constexpr double detailSize = 9.0;
    static constexpr double columnGap = 24.0;
    // How much smaller an entry too long for its line may be set.
    static constexpr double minimumScale = 0.6;

    explicit BookListing(BookText &text) : m_text(text) {}

    // How many pages `lines` entries take (known before their numbers), when
    // none is a group's heading.
    int pageCount(qsizetype lines) const;
    // The pages; the first carries `destination` at its top.
    QList<BookPage> pages(const QString &heading, const QString &destination,
                          const QList<ListingEntry> &entries) const;

private:
    double pitch() const { return m_text.lineHeight(entrySize) + 5.0; }
    double headingHeight() const { return m_text.lineHeight(headingSize) + 14.0; }
    // Lines a column holds on the first page and on the later ones.
    qsizetype firstColumnLines() const;
    qsizetype laterColumnLines() const;
    int columnsFor(qsizetype lines) const { return lines > firstColumnLines() ? 2 : 1; }
    void addEntry(BookPage &page, const ListingEntry &entry, double left, double right,
                  double top) const;

    BookText &m_text;
};

} // namespace plimsy
