/*
 * Flows a heading and its entries into one or two columns over as many pages as needed, then draws
 * them as rows, dot leaders and links. layOut() makes every decision about wrapping, columns and
 * places without drawing anything. Both pageCount() and pages() rely on it, so a count taken
 * before the page numbers are known matches the pages drawn later, as long as the texts and flags
 * stay the same. Heights are kept from the top margin and turned into page positions only in
 * pages().
 */
#include "book_listing.h"

namespace plimsy {

namespace {

const double contentWidth = ChordSheetLayout::pageSize().width() - 2 * BookListing::margin;
const double contentHeight = ChordSheetLayout::pageSize().height() - 2 * BookListing::margin;

} // namespace

// Only whole lines count: room for 45.8 lines gives 45. The minimum of one keeps a column usable
// even if the heading took all the height.
qsizetype BookListing::firstColumnLines() const
{
    return std::max<qsizetype>(1, qsizetype((contentHeight - headingHeight()) / pitch()));
}

// Later pages have no heading, so their columns start at the top margin and may hold more.
qsizetype BookListing::laterColumnLines() const
{
    return std::max<qsizetype>(1, qsizetype(contentHeight / pitch()));
}

// The indent taken off the width here is the one addEntry() adds to the left edge; the two must
// agree or the text would run past its column.
ListingEntryLines BookListing::linesOf(const ListingEntry &entry, double columnWidth) const
{
    const double width = columnWidth - (entry.indented ? ListingEntryLines::hangingIndent : 0.0);
    // A group's heading has no page number and no detail, so it may use the full width.
    if (entry.group)
        return ListingEntryLines(m_text, entry.text, entrySize, {}, detailSize, width, 0.0);
    // The leaders and the number: room for four digits, whatever the
    // number turns out to be.
    const double reserve = m_text.width(QStringLiteral("0000"), entrySize) + 24.0;
    return ListingEntryLines(m_text, entry.text, entrySize, entry.detail, detailSize, width,
                             reserve);
}

BookListing::Layout BookListing::layOut(const QList<ListingEntry> &entries) const
{
    Layout layout;
    const auto linesAt = [&](double columnWidth) {
        QList<ListingEntryLines> lines;
        lines.reserve(entries.size());
        for (const ListingEntry &entry : entries)
            lines.append(linesOf(entry, columnWidth));
        return lines;
    };
    const auto count = [](const QList<ListingEntryLines> &lines) {
        qsizetype total = 0;
        for (const ListingEntryLines &entry : lines)
            total += entry.lines().size();
        return total;
    };
    layout.columnWidth = contentWidth;
    layout.lines = linesAt(contentWidth);
    // The narrower columns can make entries wrap onto more lines, so all of them are measured
    // again. The choice holds for every page, not just the first.
    if (count(layout.lines) > firstColumnLines()) {
        layout.columns = 2;
        layout.columnWidth = (contentWidth - columnGap) / 2;
        layout.lines = linesAt(layout.columnWidth);
    }
    const int columns = layout.columns;
    // Lines from each entry to the end, for the columns of a last page.
    QList<qsizetype> remaining(entries.size() + 1, 0);
    // Filled from the back: entries of 2, 1 and 3 lines give 6, 4, 3 and 0. The extra 0 at the end
    // keeps remaining[0] valid when there are no entries.
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        remaining[i] = remaining[i + 1] + layout.lines[i].lines().size();
    // The lines a column of this page takes: its columns share the page's
    // lines evenly, so a last page's columns end level.
    const auto perColumn = [&](qsizetype from, bool first) {
        const qsizetype capacity = first ? firstColumnLines() : laterColumnLines();
        const qsizetype onPage = std::min(remaining[from], capacity * columns);
        // Rounded up, so that the columns together hold every line. With two columns of 40, 90
        // lines left fill the page with 40 each; 11 lines left give 6, so the second column takes
        // 5.
        return (onPage + columns - 1) / columns;
    };
    double top = headingHeight();
    qsizetype columnLines = perColumn(0, true);
    qsizetype inColumn = 0;
    int page = 0;
    int column = 0;
    double y = top;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Entries are kept whole: all the lines of one go into the same column.
        const qsizetype lines = layout.lines[i].lines().size();
        // A group's heading never ends a column without its first entry.
        const qsizetype needs =
            lines +
            (entries[i].group && i + 1 < entries.size() ? layout.lines[i + 1].lines().size() : 0);
        // Evening out never sends an entry past the last column.
        const bool full = column + 1 < columns && inColumn + needs > columnLines;
        // An entry moves on when it would pass the bottom margin or its column has its even share.
        // At the top of a column it is placed regardless, since moving on would gain nothing.
        if ((y + needs * pitch() > contentHeight || full) && y > top) {
            // The next column of the same page keeps `top` and `columnLines`. Only a new page sets
            // them afresh, counting from this entry, which will be the first on it.
            if (++column == columns) {
                ++page;
                column = 0;
                top = 0;
                columnLines = perColumn(i, false);
            }
            y = top;
            inColumn = 0;
        }
        layout.placed.append({page, column, y});
        // `y` counts points for the bottom margin and `inColumn` counts lines for the even share;
        // they move and start over together.
        y += lines * pitch();
        inColumn += lines;
    }
    layout.pages = entries.isEmpty() ? 0 : page + 1;
    return layout;
}

int BookListing::pageCount(const QList<ListingEntry> &entries) const
{
    return layOut(entries).pages;
}

QList<BookPage> BookListing::pages(const QString &heading, const QString &destination,
                                   const QList<ListingEntry> &entries) const
{
    const Layout layout = layOut(entries);
    // Without entries there is still one page, which the heading and the destination need.
    QList<BookPage> pages(std::max(1, layout.pages));
    pages.first().destinations.append({destination, 0});
    pages.first().page.rows.append(m_text.row(heading, headingSize, QPointF(margin, margin)));
    // `placed` and `lines` run parallel to the entries, one for each.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Placed &at = layout.placed[i];
        // With columns 200 wide, the second starts at 48 + 200 + 24 = 272.
        const double left = margin + at.column * (layout.columnWidth + columnGap);
        addEntry(pages[at.page], entries[i], layout.lines[i], left, left + layout.columnWidth,
                 margin + at.y);
    }
    return pages;
}

void BookListing::addEntry(BookPage &page, const ListingEntry &entry,
                           const ListingEntryLines &lines, double columnLeft, double right,
                           double top) const
{
    const double left = columnLeft + (entry.indented ? ListingEntryLines::hangingIndent : 0.0);
    // Every run on its line's baseline, whatever its size.
    double lineTop = top;
    for (const ListingEntryLines::Line &line : lines.lines()) {
        // The baseline is that of the full entry size, so smaller runs start lower. If the ascent
        // were 0.8 of the size, type of 9 would start 1.6 below type of 11.
        const double baseline = lineTop + m_text.ascent(entrySize);
        for (const ListingEntryLines::Run &run : line.runs) {
            SheetRow row = m_text.row(run.text, run.size,
                                      QPointF(left + run.x, baseline - m_text.ascent(run.size)));
            if (entry.group)
                row.style = SheetRow::Style::Bold;
            page.page.rows.append(std::move(row));
        }
        lineTop += pitch();
    }
    const double lastTop = lineTop - pitch();
    // The space after the last line is left out, so the links of neighbouring entries do not
    // touch. With a line height of 13 the pitch is 18, and two lines give 36 - 18 + 13 = 31.
    const double height = lineTop - top - pitch() + m_text.lineHeight(entrySize);
    if (entry.group)
        return;
    // Dot leaders and the page number on the last line.
    const QString number = QString::number(entry.page);
    const double numberWidth = m_text.width(number, entrySize);
    const double dotsFrom = left + lines.lines().constLast().end + 6.0;
    const double dotsTo = right - numberWidth - 6.0;
    const double dotWidth = m_text.width(QStringLiteral(" ."), detailSize);
    const double lift = m_text.ascent(entrySize) - m_text.ascent(detailSize);
    // Only whole dots are set, and they are counted back from the number: a gap of 50 with dots 6
    // wide takes 8, and the 2 points left over stay beside the text. A gap no wider than one dot
    // gets none.
    if (dotsTo - dotsFrom > dotWidth) {
        const int dots = int((dotsTo - dotsFrom) / dotWidth);
        page.page.rows.append(m_text.row(QStringLiteral(" .").repeated(dots), detailSize,
                                         QPointF(dotsTo - dots * dotWidth, lastTop + lift)));
    }
    page.page.rows.append(m_text.row(number, entrySize, QPointF(right - numberWidth, lastTop)));
    // One link covers all the entry's lines, from its text to the number.
    page.links.append({QRectF(left, top, right - left, height), entry.destination});
}

} // namespace plimsy
