#pragma once

#include "lyric_line.h"

#include <optional>
#include <QList>

namespace plimsy {

// The lines of one section: from the line that starts it to the line that
// ends it (or the line before the next section's start, or the song's end).
struct SectionSpan
{
    qsizetype first = 0;
    qsizetype last = 0;
    SectionKind kind = SectionKind::Verse;

    qsizetype count() const { return last - first + 1; }
    friend bool operator==(const SectionSpan &, const SectionSpan &) = default;
};

// The section line `index` is in; nullopt outside every section. Reads back
// only as far as the section's start (or the end of the one before).
std::optional<SectionSpan> sectionAround(const QList<LyricLine> &lines, qsizetype index);

// The section that starts at line `first`; nullopt when none starts there.
std::optional<SectionSpan> sectionStartingAt(const QList<LyricLine> &lines, qsizetype first);

} // namespace plimsy
