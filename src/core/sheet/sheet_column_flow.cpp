#include "sheet_column_flow.h"

#include "chord_sheet_error.h"

#include <limits>

namespace plimsy {

namespace {
// Positions are sums of many advances and gaps; a piece that fits exactly
// must not spill into the next column by a rounding error.
constexpr double fitTolerance = 1e-6;

// Where a column may end: before item `item`, keeping `placed` entries.
struct Candidate
{
    qsizetype item = -1;
    qsizetype placed = 0;
    bool valid() const { return item >= 0; }
};
} // namespace

SheetColumnFlow::SheetColumnFlow(const QList<SheetFlowItem> &items, int columnsPerPage,
                                 double pageHeight, double firstPageTop, qsizetype maxColumns)
    : m_items(items), m_columnsPerPage(columnsPerPage), m_pageHeight(pageHeight),
      m_firstPageTop(firstPageTop), m_maxColumns(maxColumns)
{}

double SheetColumnFlow::columnHeight(qsizetype column) const
{
    return column < m_columnsPerPage ? m_pageHeight - m_firstPageTop : m_pageHeight;
}

SheetColumnFlow::Result SheetColumnFlow::flow(qsizetype from, qsizetype firstColumn,
                                              double heightLimit, qsizetype columnLimit,
                                              bool *complete) const
{
    Result result;
    const qsizetype count = m_items.size();
    qsizetype i = from;
    qsizetype column = firstColumn;
    while (i < count) {
        if (column - firstColumn >= columnLimit) {
            *complete = false;
            return result;
        }
        if (column >= m_maxColumns)
            throw tooManyPagesError(int(m_maxColumns / m_columnsPerPage));
        const double fullHeight = columnHeight(column);
        const double height = std::min(fullHeight, heightLimit);
        double y = 0;
        bool empty = true;
        bool previousKeepsWithNext = false;
        bool toNextPage = false;
        Candidate good, soft, any;
        for (; i < count; ++i) {
            const SheetFlowItem &item = m_items[i];
            const double h = item.piece.height;
            if (item.piece.isGap) {
                // Spacing never begins a column, and at its foot it is not
                // needed.
                if (empty)
                    continue;
                if (y + h > height + fitTolerance) {
                    y = height;
                    continue;
                }
                result.placed.append({i, column, y});
                y += h;
                continue;
            }
            // A page break goes on at the next page's first column, unless
            // this is one and nothing is in it yet.
            if (item.pageBreakBefore && i > from && (!empty || column % m_columnsPerPage != 0)) {
                toNextPage = true;
                break;
            }
            if (!empty) {
                if (item.columnBreakBefore)
                    break;
                const Candidate here{i, result.placed.size()};
                if (item.mayBreakBefore)
                    good = here;
                if (!previousKeepsWithNext)
                    soft = here;
                any = here;
            }
            if (y + h <= height + fitTolerance) {
                result.placed.append({i, column, y});
                y += h;
                empty = false;
                previousKeepsWithNext = item.keepWithNext;
                continue;
            }
            if (empty) {
                // A row taller than a whole page fits nowhere.
                if (h > m_pageHeight + fitTolerance)
                    throw ChordSheetError(item.piece.tooTallReason.isEmpty()
                                              ? std::string("A row is taller than the page.")
                                              : item.piece.tooTallReason.toStdString());
                // Evening out asked for less than this row: not a height
                // that works.
                if (height < fullHeight) {
                    *complete = false;
                    return result;
                }
                // Below the header: the next column (or page) holds it.
                break;
            }
            // The column is full: end it where the rules allow, else where
            // it does least harm.
            const Candidate end = good.valid() ? good : soft.valid() ? soft : any;
            result.placed.resize(end.placed);
            i = end.item;
            break;
        }
        ++column;
        if (toNextPage)
            column = (column + m_columnsPerPage - 1) / m_columnsPerPage * m_columnsPerPage;
        result.columnsUsed = column - firstColumn;
    }
    *complete = true;
    return result;
}

QList<SheetColumnFlow::Placed> SheetColumnFlow::run() const
{
    bool complete = true;
    return flow(0, 0, std::numeric_limits<double>::infinity(),
                std::numeric_limits<qsizetype>::max(), &complete)
        .placed;
}

} // namespace plimsy
