#pragma once

#include "model/section_span.h"

#include <optional>
#include <QList>
#include <QString>

namespace plimsy {

class SongDocument;
class LineCommands;

// What the header of a section does to the section as a whole: its kind and
// label, and moving, duplicating and deleting its lines together. A section
// carries the blank lines after it (the space before the next part), so
// parts swap places with their spacing. Each command is one undo step;
// a command on a line that starts no section does nothing.
class SectionCommands
{
public:
    SectionCommands(SongDocument &document, LineCommands &lines);

    // The lines a command on the section starting at `first` takes: the
    // section and the blank lines after it (empty: no section starts there).
    QList<int> block(int first) const;
    void setKind(int first, SectionKind kind);
    // The trimmed label; empty prints no heading.
    void setLabel(int first, const QString &label);
    // Before the part above (a section, or the line above) or after the part
    // below: answers the section's new first line (-1: it cannot move).
    int moveUp(int first);
    int moveDown(int first);
    bool canMoveUp(int first) const;
    bool canMoveDown(int first) const;
    // A copy after the section: answers where it begins (-1: nothing done).
    int duplicate(int first);
    void remove(int first);

private:
    // The first and last line of the part that ends at `last` / begins at
    // `first`: a section with its blank lines, or one line outside every
    // section with the blank lines after it.
    int partStartBefore(int last) const;
    int partEndAfter(int first) const;
    int blankRunEnd(int last) const;
    // Lines lowerFirst..lowerLast go before upperFirst..lowerFirst - 1.
    void swapParts(int upperFirst, int lowerFirst, int lowerLast);

    SongDocument &m_document;
    LineCommands &m_lines;
};

} // namespace plimsy
