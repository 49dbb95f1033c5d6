/*
 * Groups rules by exact width and end style, keeping groups in order of first appearance and lines
 * in rule order.
 */
#include "sheet_strokes.h"

#include <algorithm>

namespace plimsy {

QList<SheetStroke> sheetStrokes(const QList<SheetRule> &rules)
{
    QList<SheetStroke> strokes;
    for (const SheetRule &rule : rules) {
        auto stroke = std::find_if(strokes.begin(), strokes.end(), [&rule](const SheetStroke &s) {
            return s.width == rule.width && s.round == rule.round;
        });
        if (stroke == strokes.end()) {
            strokes.append({rule.width, rule.round, {}});
            // Appending can move the list's storage, so the iterator is taken afresh.
            stroke = strokes.end() - 1;
        }
        // A dot gets a length of 0.001, so its line has a direction.
        const QPointF end = rule.to == rule.from ? rule.to + QPointF(0.001, 0) : rule.to;
        stroke->lines.append(QLineF(rule.from, end));
    }
    return strokes;
}

} // namespace plimsy
