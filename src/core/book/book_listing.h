#pragma once

#include "book_text.h"
#include "listing_entry_lines.h"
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

// The contents and the indexes: a heading, then the entries, each on as
// many lines as it takes (see ListingEntryLines), over as many pages as they
// take; in two columns when one column would not hold them on the first
// page.
class BookListing
{
public:
    static constexpr double margin = 48.0;
    static constexpr double headingSize = 18.0;
    static constexpr double entrySize = 11.0;
    static constexpr double detailSize = 9.0;
    static constexpr double columnGap = 24.0;

    explicit BookListing(BookText &text) : m_text(text) {}

    // How many pages the entries take: known before their page numbers,
    // which are set in room kept for four digits.
    int pageCount(const QList<ListingEntry> &entries) const;
    // The pages; the first carries `destination` at its top.
    QList<BookPage> pages(const QString &heading, const QString &destination,
                          const QList<ListingEntry> &entries) const;

private:
    struct Placed
    {
        int page = 0;
        int column = 0;
        double y = 0; // from the top margin
    };
    struct Layout
    {
        int columns = 1;
        double columnWidth = 0;
        QList<ListingEntryLines> lines;
        QList<Placed> placed;
        int pages = 0;
    };
    Layout layOut(const QList<ListingEntry> &entries) const;
    ListingEntryLines linesOf(const ListingEntry &entry, double columnWidth) const;
    double pitch() const { return m_text.lineHeight(entrySize) + 5.0; }
    double headingHeight() const { return m_text.lineHeight(headingSize) + 14.0; }
    // Lines a column holds on the first page and on the later ones.
    qsizetype firstColumnLines() const;
    qsizetype laterColumnLines() const;
    void addEntry(BookPage &page, const ListingEntry &entry, const ListingEntryLines &lines,
                  double left, double right, double top) const;

    BookText &m_text;
};

} // namespace plimsy
