/*
 * Works out which lines a section covers from the start and end marks on the lines themselves.
 * sectionAround() walks back to a start, then lets sectionStartingAt() walk forward to find where
 * that section ends.
 */
#include "section_span.h"

namespace plimsy {

std::optional<SectionSpan> sectionStartingAt(const QList<LyricLine> &lines, qsizetype first)
{
    if (first < 0 || first >= lines.size() || !lines[first].sectionStart)
        return std::nullopt;
    qsizetype last = first;
    // The end mark is tested on the current line first, so a section may start and end on one
    // line. The size check must come before lines[last + 1] is read.
    while (!lines[last].sectionEnd && last + 1 < lines.size() && !lines[last + 1].sectionStart)
        ++last;
    return SectionSpan{first, last, lines[first].sectionStart->kind};
}

std::optional<SectionSpan> sectionAround(const QList<LyricLine> &lines, qsizetype index)
{
    if (index < 0 || index >= lines.size())
        return std::nullopt;
    for (qsizetype i = index; i >= 0; --i) {
        if (lines[i].sectionStart) {
            std::optional<SectionSpan> span = sectionStartingAt(lines, i);
            // The span falls short of `index` only when line i both starts and ends its section;
            // an end mark on a later line has already stopped the loop.
            if (span && span->last >= index)
                return span;
            return std::nullopt;
        }
        // A section that ended before `index` leaves it outside.
        if (i < index && lines[i].sectionEnd)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace plimsy
