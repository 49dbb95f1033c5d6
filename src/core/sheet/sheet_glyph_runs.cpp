/*
 * Cuts a row into consecutive runs that cover every character once, in order, by first noting each
 * character's span and then extending a run while size, font and span stay equal.
 */
#include "sheet_glyph_runs.h"

namespace plimsy {

QList<SheetGlyphRun> sheetGlyphRuns(const QList<SheetCharacter> &characters,
                                    const QList<SheetTextSpan> &spans)
{
    QList<qsizetype> spanOf;
    if (!spans.isEmpty()) {
        // Characters outside the spans keep -1; where spans overlap, the later one wins.
        spanOf.fill(-1, characters.size());
        for (qsizetype s = 0; s < spans.size(); ++s) {
            for (qsizetype i = spans[s].first;
                 i < spans[s].first + spans[s].count && i < characters.size(); ++i)
                spanOf[i] = s;
        }
    }
    const auto spanAt = [&spanOf](qsizetype i) { return spanOf.isEmpty() ? -1 : spanOf[i]; };
    QList<SheetGlyphRun> runs;
    qsizetype start = 0;
    while (start < characters.size()) {
        const double size = characters[start].size;
        const quint16 font = characters[start].font;
        const qsizetype span = spanAt(start);
        qsizetype end = start + 1;
        // With four alike characters and one span of first 1, count 2, the runs are [0, 1), [1, 3)
        // and [3, 4).
        while (end < characters.size() && characters[end].size == size &&
               characters[end].font == font && spanAt(end) == span)
            ++end;
        runs.append({start, end, span});
        start = end;
    }
    return runs;
}

} // namespace plimsy
