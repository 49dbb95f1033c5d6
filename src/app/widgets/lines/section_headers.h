#pragma once

#include "section_header.h"

#include <QList>
#include <QObject>
#include <vector>

class QPainter;

namespace plimsy {

class LineCommands;
class LineListGeometry;
class SectionCommands;
class SongDocument;
struct Theme;

// The headers of the sections on screen in the line list, taken from a small
// pool as the list scrolls (like the cards), with the bar down the side of
// each section's lines that shows where it runs. The header's commands go
// to the section commands here; what the list must do after them (choose
// lines, follow the section) it is asked for.
class SectionHeaders : public QObject
{
    Q_OBJECT

public:
    SectionHeaders(SongDocument &document, LineCommands &lines, SectionCommands &sections,
                   QWidget *viewport);

    // Headers for exactly the sections starting on lines first..last (and
    // one whose label is being typed), each over its band.
    void place(const LineListGeometry &geometry, int first, int last, int scrollTop, int left,
               int width);
    // Another song: no header carries over.
    void releaseAll();
    void paintBars(QPainter &painter, const LineListGeometry &geometry, int first, int last,
                   int scrollTop, const Theme &theme) const;
    // The header of the section starting on `line`, or null off screen.
    SectionHeader *header(int line) const;
    void run(int line, SectionHeader::Command command);
    bool isAvailable(int line, SectionHeader::Command command) const;

signals:
    void chooseLinesRequested(int first, int count);
    // The section now starts at `line` (moved, duplicated): show it there.
    void sectionMovedTo(int line);
    void keyboardReturned();

private:
    SectionHeader *take();
    void release(SectionHeader *header);

    SongDocument &m_document;
    LineCommands &m_lines;
    SectionCommands &m_sections;
    QWidget *m_viewport;
    QList<SectionHeader *> m_bound;
    std::vector<SectionHeader *> m_pool;
};

} // namespace plimsy
