#pragma once

#include "chord_sheet_layout.h"

#include <QLineF>
#include <QList>

namespace plimsy {

// A page's rules of one width and one kind of end, stroked as one path: a
// PDF pays for every path and pen it is given (a diagram is dozens of lines
// and dots). A dot (a rule from a point to itself) is a line too short to
// see but for its round ends.
struct SheetStroke
{
    double width = 0;
    bool round = false;
    QList<QLineF> lines;
};

QList<SheetStroke> sheetStrokes(const QList<SheetRule> &rules);

} // namespace plimsy
