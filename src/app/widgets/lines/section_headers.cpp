/*
 * Keeps one header widget for each section start in view and paints the bars beside the sections'
 * lines. place() releases, binds and positions the headers for a range of lines, while run() and
 * isAvailable() turn a header's signals into calls on the section commands, the line commands or
 * the document. Headers are either in m_bound, tied to a line, or hidden in m_pool, waiting for
 * reuse. Signals go out when the list has to choose lines, follow a section or take the keyboard
 * back.
 */
#include "section_headers.h"

#include "line_commands.h"
#include "line_list_geometry.h"
#include "model/section_span.h"
#include "section_commands.h"
#include "song_document.h"
#include "theme/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>

namespace plimsy {

namespace {

constexpr int barWidth = 4;

} // namespace

SectionHeaders::SectionHeaders(SongDocument &document, LineCommands &lines,
                               SectionCommands &sections, QWidget *viewport)
    : QObject(viewport), m_document(document), m_lines(lines), m_sections(sections),
      m_viewport(viewport)
{}

// The caller must bind the header and add it to m_bound. Connections are made only when a header
// is created: a pooled one keeps them, and connecting again would run each command twice.
SectionHeader *SectionHeaders::take()
{
    if (!m_pool.empty()) {
        SectionHeader *header = m_pool.back();
        m_pool.pop_back();
        header->show();
        return header;
    }
    auto *header = new SectionHeader(m_viewport);
    connect(header, &SectionHeader::kindChosen, this,
            [this](int line, SectionKind kind) { m_sections.setKind(line, kind); });
    connect(header, &SectionHeader::labelCommitted, this,
            [this](int line, const QString &label) { m_sections.setLabel(line, label); });
    connect(header, &SectionHeader::commandChosen, this, &SectionHeaders::run);
    connect(header, &SectionHeader::availabilityWanted, this,
            [this](int line, SectionHeader::Command command, bool *available) {
                *available = isAvailable(line, command);
            });
    connect(header, &SectionHeader::labelLeft, this, &SectionHeaders::keyboardReturned);
    header->show();
    return header;
}

// The header is hidden rather than deleted; the viewport, its parent, owns it in either list.
void SectionHeaders::release(SectionHeader *header)
{
    m_bound.removeOne(header);
    header->hide();
    m_pool.push_back(header);
}

void SectionHeaders::releaseAll()
{
    // Walks a copy, because release() takes the header out of m_bound during the loop.
    for (SectionHeader *header : QList<SectionHeader *>(m_bound))
        release(header);
}

// Only bound headers are searched. A pooled one still holds the line it last had, which means
// nothing any more.
SectionHeader *SectionHeaders::header(int line) const
{
    for (SectionHeader *header : m_bound) {
        if (header->line() == line)
            return header;
    }
    return nullptr;
}

void SectionHeaders::place(const LineListGeometry &geometry, int first, int last, int scrollTop,
                           int left, int width)
{
    const QList<LyricLine> &lines = m_document.song().lines;
    for (SectionHeader *header : QList<SectionHeader *>(m_bound)) {
        const int line = header->line();
        // Edits may have removed lines or section starts since the last call. A header whose line
        // no longer starts a section goes even when it is busy, since the passes below rely on a
        // valid line.
        const bool starts = line >= 0 && line < lines.size() && lines[line].sectionStart;
        if (!starts || ((line < first || line > last) && !header->isBusy()))
            release(header);
    }
    for (int i = std::max(first, 0); i <= last && i < lines.size(); ++i) {
        if (!lines[i].sectionStart)
            continue;
        SectionHeader *bound = header(i);
        if (!bound) {
            bound = take();
            m_bound.append(bound);
        }
        bound->bind(i, *lines[i].sectionStart);
    }
    // Goes over all bound headers, so a busy one outside the range moves with its line too: a top
    // of 300 at a scroll of 420 puts it at -120, above the viewport.
    for (SectionHeader *header : std::as_const(m_bound)) {
        const int line = header->line();
        header->setGeometry(left, geometry.top(line) - scrollTop, width,
                            geometry.headerHeight(line));
    }
}

void SectionHeaders::paintBars(QPainter &painter, const LineListGeometry &geometry, int first,
                               int last, int scrollTop, const Theme &theme) const
{
    const QList<LyricLine> &lines = m_document.song().lines;
    if (first < 0 || last >= lines.size() || first > last)
        return;
    // Centres the bar in the side padding: a padding of 20 gives 10 - 2 = 8, so the bar covers 8
    // to 12. A very narrow padding is held at 0.
    const int x = std::max(0, geometry.padding() / 2 - barWidth / 2);
    // The first line in view may be in the middle of a section whose start is scrolled off, so the
    // span is looked up around it. Later spans are found by their starting line.
    std::optional<SectionSpan> span = sectionAround(lines, first);
    for (int i = first; i <= last; ++i) {
        if (!span || i > span->last)
            span = sectionStartingAt(lines, i);
        if (!span)
            continue;
        // The bar is painted in one piece per line. On the section's first line it begins at the
        // card, leaving the header band free; each piece but the section's last also covers the
        // gap below, so the bar runs on unbroken.
        const int top = (i == span->first ? geometry.cardTop(i) : geometry.top(i)) - scrollTop;
        int bottom = geometry.cardTop(i) + geometry.cardHeight(i) - scrollTop;
        if (i < span->last)
            bottom += geometry.gap();
        const QColor colour = span->kind == SectionKind::Chorus
                                  ? theme.primary
                                  : Theme::withOpacity(theme.onSurface, 0.3);
        painter.fillRect(QRect(x, top, barWidth, bottom - top), colour);
    }
}

// The moves have conditions of their own; the other commands need only a section with lines at
// `line`.
bool SectionHeaders::isAvailable(int line, SectionHeader::Command command) const
{
    switch (command) {
    case SectionHeader::Command::MoveUp:
        return m_sections.canMoveUp(line);
    case SectionHeader::Command::MoveDown:
        return m_sections.canMoveDown(line);
    default:
        return !m_sections.block(line).isEmpty();
    }
}

void SectionHeaders::run(int line, SectionHeader::Command command)
{
    using Command = SectionHeader::Command;
    switch (command) {
    case Command::ChooseLines: {
        const QList<int> block = m_sections.block(line);
        // The list gets a first line and a count, so a block of 4, 5, 6 goes out as 4 and 3.
        if (!block.isEmpty())
            emit chooseLinesRequested(block.constFirst(), int(block.size()));
        break;
    }
    case Command::MoveUp:
    case Command::MoveDown:
    case Command::Duplicate: {
        const int at = command == Command::MoveUp     ? m_sections.moveUp(line)
                       : command == Command::MoveDown ? m_sections.moveDown(line)
                                                      : m_sections.duplicate(line);
        // A negative result means there is no new place to follow.
        if (at >= 0)
            emit sectionMovedTo(at);
        break;
    }
    case Command::Copy: {
        // The clipboard takes ownership of the data, hence the release(). An empty block leaves
        // the clipboard's content as it was.
        const QList<int> block = m_sections.block(line);
        if (!block.isEmpty())
            QApplication::clipboard()->setMimeData(m_lines.copy(block).release());
        break;
    }
    case Command::Delete:
        m_sections.remove(line);
        break;
    case Command::Dissolve: {
        const QList<LyricLine> &lines = m_document.song().lines;
        if (line >= 0 && line < lines.size() && lines[line].sectionStart) {
            // The song is only read through a const reference, so a copy loses its section start
            // and goes back through the document. The line's other content stays.
            LyricLine changed = lines[line];
            changed.sectionStart.reset();
            m_document.changeLines({changed}, {line});
        }
        break;
    }
    }
}

} // namespace plimsy
