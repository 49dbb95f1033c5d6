#pragma once

#include "sheet_flow_piece.h"

#include <QList>

namespace plimsy {

// One piece of the song's flow with what it allows: a column may end before
// a row only where `mayBreakBefore` (keep-together rules), and must where
// `columnBreakBefore`. Spacing (isGap) never begins a column and is dropped
// at a column's foot.
struct SheetFlowItem
{
    SheetFlowPiece piece;
    bool mayBreakBefore = true;
    bool columnBreakBefore = false;
    // The row starts a new page (the left column of the next page).
    bool pageBreakBefore = false;
    // The row must not be the last of a column (a label, a line of chords).
    bool keepWithNext = false;
};

} // namespace plimsy

// Lists of these grow by moving their bytes, not by copying each item.
Q_DECLARE_TYPEINFO(plimsy::SheetFlowItem, Q_RELOCATABLE_TYPE);

namespace plimsy {

// Flows items into columns, page after page: on each page the columns fill
// left to right; on the first page they begin below the header. Where the
// rows cannot end a column as the rules ask (a paragraph taller than a
// column), the column is filled as far as it goes, still avoiding a label
// or a chords-only row at its foot where it can.
class SheetColumnFlow
{
public:
    struct Placed
    {
        qsizetype item = 0;
        qsizetype column = 0; // counted over the whole sheet
        double y = 0;         // from the top of the column
    };

    SheetColumnFlow(const QList<SheetFlowItem> &items, int columnsPerPage, double pageHeight,
                    double firstPageTop, qsizetype maxColumns);

    // Throws ChordSheetError when a row is taller than a whole page or the
    // sheet needs more than maxColumns columns.
    QList<Placed> run() const;

private:
    struct Result
    {
        QList<Placed> placed;
        qsizetype columnsUsed = 0; // from the first column given
    };
    // From item `from` into columns from `firstColumn` on, none taller than
    // `heightLimit`; stops after `columnLimit` columns (remaining items
    // left out, `complete` false).
    Result flow(qsizetype from, qsizetype firstColumn, double heightLimit, qsizetype columnLimit,
                bool *complete) const;
    double columnHeight(qsizetype column) const;

    const QList<SheetFlowItem> &m_items;
    int m_columnsPerPage;
    double m_pageHeight;
    double m_firstPageTop;
    qsizetype m_maxColumns;
};

} // namespace plimsy
