/*
 * Treats a section and the blank lines after it as one block and edits the song's lines in such
 * blocks. block() turns a first line into the indices a command takes; partStartBefore() and
 * partEndAfter() find the neighbour to trade places with, and swapParts() exchanges the two
 * adjoining ranges. Line numbers are positions in the document at the time of the call, so after a
 * move the caller goes on with the returned one.
 */
#include "section_commands.h"

#include "line_commands.h"
#include "song_document.h"
#include "text/white_space.h"

namespace plimsy {

namespace {

// A line that only spaces the parts of a song apart.
bool isSpacer(const LyricLine &line)
{
    return line.type == LineType::Lyric && !line.sectionStart && line.chords.isEmpty() &&
           line.annotations.isEmpty() && trimmedText(line.lyrics).isEmpty();
}

} // namespace

SectionCommands::SectionCommands(SongDocument &document, LineCommands &lines)
    : m_document(document), m_lines(lines)
{}

int SectionCommands::blankRunEnd(int last) const
{
    const QList<LyricLine> &lines = m_document.song().lines;
    // A blank line that lies inside a section is part of that section, so the run stops before it.
    while (last + 1 < lines.size() && isSpacer(lines[last + 1]) && !sectionAround(lines, last + 1))
        ++last;
    return last;
}

QList<int> SectionCommands::block(int first) const
{
    const std::optional<SectionSpan> span = sectionStartingAt(m_document.song().lines, first);
    if (!span)
        return {};
    QList<int> indices;
    for (int i = first; i <= blankRunEnd(int(span->last)); ++i)
        indices.append(i);
    return indices;
}

void SectionCommands::setKind(int first, SectionKind kind)
{
    const QList<LyricLine> &lines = m_document.song().lines;
    // The range test comes first because the later ones index the list. An unchanged kind returns
    // before the document is touched.
    if (first < 0 || first >= lines.size() || !lines[first].sectionStart ||
        lines[first].sectionStart->kind == kind)
        return;
    LyricLine changed = lines[first];
    changed.sectionStart->kind = kind;
    m_document.changeLines({changed}, {first});
}

void SectionCommands::setLabel(int first, const QString &label)
{
    const QList<LyricLine> &lines = m_document.song().lines;
    // Trimmed before the comparison, so typing "Verse " over "Verse" counts as no change.
    const QString trimmed = trimmedText(label);
    if (first < 0 || first >= lines.size() || !lines[first].sectionStart ||
        lines[first].sectionStart->label == trimmed)
        return;
    LyricLine changed = lines[first];
    changed.sectionStart->label = trimmed;
    m_document.changeLines({changed}, {first});
}

int SectionCommands::partStartBefore(int last) const
{
    const QList<LyricLine> &lines = m_document.song().lines;
    // The blank lines above belong to the part before them.
    int line = last;
    while (line >= 0 && isSpacer(lines[line]) && !sectionAround(lines, line))
        --line;
    if (line < 0)
        return -1;
    const std::optional<SectionSpan> span = sectionAround(lines, line);
    return span ? int(span->first) : line;
}

int SectionCommands::partEndAfter(int first) const
{
    const QList<LyricLine> &lines = m_document.song().lines;
    // The callers pass the line after a block, which lies past the end when that block closes the
    // song.
    if (first >= lines.size())
        return -1;
    const std::optional<SectionSpan> span = sectionStartingAt(lines, first);
    return blankRunEnd(span ? int(span->last) : first);
}

void SectionCommands::swapParts(int upperFirst, int lowerFirst, int lowerLast)
{
    const QList<LyricLine> &lines = m_document.song().lines;
    // A section that ended where the next one began would run on into
    // whatever follows it now: the sections that move, and the one just
    // above them, end explicitly where they ended before.
    const std::optional<SectionSpan> above = sectionAround(lines, upperFirst - 1);
    const int from = above && above->last == upperFirst - 1 ? upperFirst - 1 : upperFirst;
    const int lowerCount = lowerLast - lowerFirst + 1;
    // Maps an old line number to its new one. With upperFirst 2, lowerFirst 5 and lowerLast 6, the
    // lower part has 2 lines: 5 and 6 go to 2 and 3, while 2, 3 and 4 go to 4, 5 and 6. Numbers
    // outside the range stay as they are.
    const auto newPlace = [&](int index) {
        if (index < upperFirst || index > lowerLast)
            return index;
        return index >= lowerFirst ? upperFirst + (index - lowerFirst)
                                   : upperFirst + lowerCount + (index - upperFirst);
    };
    // A copy of the right size, filled by new position below; `lines` keeps the old order until
    // replaceLines(), so it can still be read by old numbers.
    QList<LyricLine> changed(lines.begin() + from, lines.begin() + lowerLast + 1);
    for (int i = from; i <= lowerLast; ++i)
        changed[newPlace(i) - from] = lines[i];
    for (int i = from; i <= lowerLast; ++i) {
        if (const std::optional<SectionSpan> span = sectionStartingAt(lines, i))
            changed[newPlace(int(span->last)) - from].sectionEnd = true;
    }
    m_document.replaceLines(from, changed);
}

bool SectionCommands::canMoveUp(int first) const
{
    // The same two tests as in moveUp(), so a command enabled by this answer finds a part to pass.
    return !block(first).isEmpty() && partStartBefore(first - 1) >= 0;
}

bool SectionCommands::canMoveDown(int first) const
{
    const QList<int> lines = block(first);
    return !lines.isEmpty() && partEndAfter(lines.constLast() + 1) >= 0;
}

int SectionCommands::moveUp(int first)
{
    const QList<int> lines = block(first);
    if (lines.isEmpty())
        return -1;
    const int to = partStartBefore(first - 1);
    if (to < 0)
        return -1;
    // The part above is the upper range and the section's block the lower one, so the section
    // lands where that part began.
    swapParts(to, first, lines.constLast());
    return to;
}

int SectionCommands::moveDown(int first)
{
    const QList<int> lines = block(first);
    if (lines.isEmpty())
        return -1;
    const int end = partEndAfter(lines.constLast() + 1);
    if (end < 0)
        return -1;
    swapParts(first, lines.constLast() + 1, end);
    // The section ends up at the bottom of the swapped range: a block of 3 lines at 2 to 4 passing
    // a part that ends at 6 begins at 6 + 1 - 3 = 4.
    return end + 1 - int(lines.size());
}

int SectionCommands::duplicate(int first)
{
    const QList<int> lines = block(first);
    return lines.isEmpty() ? -1 : m_lines.duplicate(lines);
}

void SectionCommands::remove(int first)
{
    // The blank lines go with the section, so the parts around it do not end up with two gaps
    // between them.
    const QList<int> lines = block(first);
    if (!lines.isEmpty())
        m_document.removeLines(lines);
}

} // namespace plimsy
