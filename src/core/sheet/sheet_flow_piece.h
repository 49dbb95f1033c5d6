#pragma once

#include "chord_sheet_layout.h"

#include <QString>

namespace plimsy {

// One indivisible piece of the page flow: the header, one visual line of a
// lyric line, the blank of an empty line, or the gap after a line. Content
// is positioned relative to the piece's top-left corner. A lyric line is
// several pieces in a row, which is what lets it continue in the next column
// between two visual lines and never inside one.
struct SheetFlowPiece
{
    double height = 0;
    QList<SheetRow> rows;
    QList<SheetRule> rules;
    // Pure spacing: it never begins a column, and is dropped at a column's foot.
    bool isGap = false;
    // Why the sheet cannot be built when this piece is taller than a page.
    QString tooTallReason;

    static SheetFlowPiece gap(double height)
    {
        SheetFlowPiece piece;
        piece.height = height;
        piece.isGap = true;
        return piece;
    }
};

// Moves rows and rules by `offset`, clips included.
void translate(SheetRow &row, QPointF offset);
void translate(SheetFlowPiece &piece, QPointF offset);

} // namespace plimsy
