#include "book_listing.h"

namespace plimsy {

namespace {

const double contentWidth = ChordSheetLayout::pageSize().width() - 2 * BookListing::margin;
const double contentHeight = ChordSheetLayout::pageSize().height() - 2 * BookListing::margin;

} // namespace

qsizetype BookListing::firstColumnLines() const
{
    return std::max<qsizetype>(1, qsizetype((contentHeight - headingHeight()) / pitch()));
}

qsizetype BookListing::laterColumnLines() const
{
    return std::max<qsizetype>(1, qsizetype(contentHeight / pitch()));
}

int BookListing::pageCount(qsizetype lines) const
{
    if (lines <= 0)
        return 0;
    const int columns = columnsFor(lines);
    int pages = 1;
    for (qsizetype left = lines - columns * firstColumnLines(); left > 0;
         left -= columns * laterColumnLines())
        ++pages;
    return pages;
}

QList<BookPage> BookListing::pages(const QString &heading, const QString &destination,
                                   const QList<ListingEntry> &entries) const
{
    const int columns = columnsFor(entries.size());
    const double columnWidth = (contentWidth - (columns - 1) * columnGap) / columns;
    QList<BookPage> pages;
    BookPage page;
    page.destinations.append({destination, 0});
    page.page.rows.append(m_text.row(heading, headingSize, QPointF(margin, margin)));
    double top = headingHeight();
    // The entries a column of this page takes: its columns share the page's
    // entries evenly, so a last page's columns end level.
    const auto perColumn = [&](qsizetype from, bool first) {
        const qsizetype capacity = first ? firstColumnLines() : laterColumnLines();
        const qsizetype onPage = std::min(entries.size() - from, capacity * columns);
        return (onPage + columns - 1) / columns;
    };
    qsizetype columnLines = perColumn(0, true);
    qsizetype inColumn = 0;
    int column = 0;
    double y = top;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ListingEntry &entry = entries[i];
        // A group's heading never ends a column without its first entry.
        const double needs = entry.group ? 2 * pitch() : pitch();
        const bool full =
            inColumn >= columnLines || (entry.group && inColumn + 1 >= columnLines && columns > 1);
        if ((y + needs > contentHeight || full) && y > top) {
            // The next column, or the next page.
            if (++column == columns) {
                pages.append(std::move(page));
                page = BookPage();
                column = 0;
                top = 0;
                columnLines = perColumn(i, false);
            }
            y = top;
            inColumn = 0;
        }
        const double left = margin + column * (columnWidth + columnGap);
        addEntry(page, entry, left, left + columnWidth, margin + y);
        y += pitch();
        ++inColumn;
    }
    pages.append(std::move(page));
    return pages;
}

void BookListing::addEntry(BookPage &page, const ListingEntry &entry, double columnLeft,
                           double right, double top) const
{
    const double left = columnLeft + (entry.indented ? 14.0 : 0.0);
    if (entry.group) {
        SheetRow row = m_text.row(m_text.elided(entry.text, entrySize, right - left), entrySize,
                                  QPointF(left, top));
        row.style = SheetRow::Style::Bold;
        page.page.rows.append(std::move(row));
        return;
    }
    const QString number = QString::number(entry.page);
    const double numberWidth = m_text.width(number, entrySize);
    // The text, the detail, dot leaders, the page number at the right. A
    // title and artist too long for the line are set smaller, down to
    // minimumScale of their size, rather than cut; only one longer still
    // is cut, and says so with "…".
    const double room = right - numberWidth - 24.0 - left;
    const double natural =
        m_text.width(entry.text, entrySize) +
        (entry.detail.isEmpty() ? 0.0 : 8.0 + m_text.width(entry.detail, detailSize));
    const double scale = natural > room ? std::max(minimumScale, room / natural) : 1.0;
    const double textSize = entrySize * scale;
    const double smallSize = detailSize * scale;
    // The title first: the artist takes what it leaves, or stands aside.
    const QString text = m_text.elided(entry.text, textSize, room);
    double x = left;
    // On the entry's baseline, whatever its size.
    const double baseline = top + m_text.ascent(entrySize);
    page.page.rows.append(
        m_text.row(text, textSize, QPointF(x, baseline - m_text.ascent(textSize))));
    x += m_text.width(text, textSize);
    // Smaller type on the same baseline.
    const double lift = m_text.ascent(entrySize) - m_text.ascent(detailSize);
    const double detailRoom = left + room - x - 8.0;
    if (!entry.detail.isEmpty() &&
        detailRoom > m_text.width(QStringLiteral("Abc\u2026"), smallSize)) {
        const QString detail = m_text.elided(entry.detail, smallSize, detailRoom);
        page.page.rows.append(
            m_text.row(detail, smallSize, QPointF(x + 8.0, baseline - m_text.ascent(smallSize))));
        x += 8.0 + m_text.width(detail, smallSize);
    }
    const double dotsFrom = x + 6.0;
    const double dotsTo = right - numberWidth - 6.0;
    const double dotWidth = m_text.width(QStringLiteral(" ."), detailSize);
    if (dotsTo - dotsFrom > dotWidth) {
        const int dots = int((dotsTo - dotsFrom) / dotWidth);
        page.page.rows.append(m_text.row(QStringLiteral(" .").repeated(dots), detailSize,
                                         QPointF(dotsTo - dots * dotWidth, top + lift)));
    }
    page.page.rows.append(m_text.row(number, entrySize, QPointF(right - numberWidth, top)));
    page.links.append(
        {QRectF(left, top, right - left, m_text.lineHeight(entrySize)), entry.destination});
}

} // namespace plimsy
