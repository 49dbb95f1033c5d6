#include "book_listing.h"

namespace plimsy {

namespace {

const double contentWidth = ChordSheetLayout::pageSize().width() - 2 * BookListing::margin;
const double contentHeight = ChordSheetLayout::pageSize().height() - 2 * BookListing::margin;

} // namespace

int BookListing::pageCount(qsizetype lines) const
{
    if (lines <= 0)
        return 0;
    const qsizetype first =
        std::max<qsizetype>(1, qsizetype((contentHeight - headingHeight()) / pitch()));
    const qsizetype later = std::max<qsizetype>(1, qsizetype(contentHeight / pitch()));
    int pages = 1;
    for (qsizetype left = lines - first; left > 0; left -= later)
        ++pages;
    return pages;
}

QList<BookPage> BookListing::pages(const QString &heading, const QString &destination,
                                   const QList<ListingEntry> &entries) const
{
    QList<BookPage> pages;
    BookPage page;
    page.destinations.append({destination, 0});
    page.page.rows.append(m_text.row(heading, headingSize, QPointF(margin, margin)));
    double y = headingHeight();
    for (const ListingEntry &entry : entries) {
        if (y + pitch() > contentHeight) {
            pages.append(std::move(page));
            page = BookPage();
            y = 0;
        }
        addEntry(page, entry, margin + y);
        y += pitch();
    }
    pages.append(std::move(page));
    return pages;
}

void BookListing::addEntry(BookPage &page, const ListingEntry &entry, double top) const
{
    const double left = margin + (entry.indented ? 14.0 : 0.0);
    if (entry.group) {
        SheetRow row = m_text.row(m_text.elided(entry.text, entrySize, contentWidth), entrySize,
                                  QPointF(left, top));
        row.style = SheetRow::Style::Bold;
        page.page.rows.append(std::move(row));
        return;
    }
    const QString number = QString::number(entry.page);
    const double numberWidth = m_text.width(number, entrySize);
    const double right = margin + contentWidth;
    // The text, the detail, dot leaders, the page number at the right.
    const double room = right - numberWidth - 24.0 - left;
    const QString text = m_text.elided(entry.text, entrySize, room * 0.7);
    double x = left;
    page.page.rows.append(m_text.row(text, entrySize, QPointF(x, top)));
    x += m_text.width(text, entrySize);
    // Smaller type on the same baseline.
    const double lift = m_text.ascent(entrySize) - m_text.ascent(detailSize);
    if (!entry.detail.isEmpty()) {
        const QString detail = m_text.elided(entry.detail, detailSize, left + room - x - 8.0);
        page.page.rows.append(m_text.row(detail, detailSize, QPointF(x + 8.0, top + lift)));
        x += 8.0 + m_text.width(detail, detailSize);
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
