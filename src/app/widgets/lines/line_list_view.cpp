/*
 * Shows the song's lines as cards in a scrolling list and turns keys, clicks, menu choices and
 * drags into changes of the document. The document's signals come back to handlers that update the
 * geometry, and the selection where lines shift, before the cards, since layoutCards reads song
 * lines by geometry index. Cards are bound to the lines in view, and busy ones stay bound outside
 * it; the others wait in m_pool to be used again. A change of height passes through the geometry,
 * then the scroll range, then the layout, which ends by setting the marks on the cards.
 */
#include "line_list_view.h"

#include "chord_row.h"
#include "edge_auto_scroller.h"
#include "line_commands.h"
#include "line_metrics.h"
#include "line_shape_menu.h"
#include "lyric_line_card.h"
#include "lyric_text_view.h"
#include "section_headers.h"
#include "song_document.h"
#include "text/dropped_chord.h"
#include "theme/theme.h"

#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace plimsy {

namespace {

using Geometry = LineListGeometry;

bool isReorderDrag(const QMimeData *mime)
{
    return mime->hasFormat(LyricLineCard::reorderMimeType);
}

// Only text that could be a chord symbol (one short line) is taken; a file
// dragged in (which may carry its path as text too) goes to the window.
bool isChordDrag(const QMimeData *mime)
{
    return mime->hasText() && !mime->hasUrls() && !isReorderDrag(mime) &&
           chordSymbolFromDroppedText(mime->text()).has_value();
}

} // namespace

LineListView::LineListView(SongDocument &document, LineCommands &commands,
                           SectionCommands &sections, const Theme &theme, QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document), m_commands(commands), m_theme(&theme),
      m_chordKeys(document)
{
    setObjectName(QStringLiteral("lineArea"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there: a bar that came and went would change the cards' width,
    // and with it how their lines wrap.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setObjectName(QStringLiteral("lineAreaContent"));
    viewport()->setAttribute(Qt::WA_StyledBackground);
    viewport()->setAcceptDrops(true);
    verticalScrollBar()->setSingleStep(m_geometry.metrics().rowPitch());

    m_headers = new SectionHeaders(document, commands, sections, viewport());
    // The focus is given with a reason focusInEvent does not count as keyboard work, so the lines
    // just picked show as chosen and without the current-line mark.
    connect(m_headers, &SectionHeaders::chooseLinesRequested, this, [this](int first, int count) {
        chooseRange(first, count);
        setFocus(Qt::OtherFocusReason);
    });
    connect(m_headers, &SectionHeaders::sectionMovedTo, this, [this](int line) {
        setCurrentLine(line);
        scrollToLine(line);
    });
    connect(m_headers, &SectionHeaders::keyboardReturned, this,
            [this] { setFocus(Qt::OtherFocusReason); });

    m_emptyText = new QLabel(QStringLiteral("Write your first line!"), viewport());
    m_emptyText->setObjectName(QStringLiteral("emptyLinesText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_dropIndicator = new QWidget(viewport());
    m_dropIndicator->setObjectName(QStringLiteral("primarySeparator"));
    m_dropIndicator->setAttribute(Qt::WA_StyledBackground);
    // The mark lies over the cards, so presses have to pass through it to whatever is beneath.
    m_dropIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dropIndicator->hide();
    m_insertionMark = new QWidget(viewport());
    m_insertionMark->setObjectName(QStringLiteral("primarySeparator"));
    m_insertionMark->setAccessibleName(QStringLiteral("The next line goes here"));
    m_insertionMark->setAttribute(Qt::WA_StyledBackground);
    m_insertionMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_insertionMark->hide();

    m_autoScroller = new EdgeAutoScroller(verticalScrollBar(), this);
    // The list has moved under a pointer that may be standing still, so no drag-move event need
    // come. The last point is worked through again to find the gap or card now under it.
    connect(m_autoScroller, &EdgeAutoScroller::scrolled, this, [this] {
        if (m_dragActive)
            updateDrag(m_dragPoint, m_dragIsReorder);
    });

    // The song is looked up on each call, so a handler sees the lines as they are when its signal
    // arrives. The written return type keeps the result a reference to the document's own list.
    const auto lines = [this]() -> const QList<LyricLine> & { return m_document.song().lines; };
    // Saving or leaving the song while a line is open keeps what it shows.
    connect(&m_document, &SongDocument::pendingEditsWanted, this, [this] {
        // The loop runs over a copy: a commit changes the document, whose signals can bind or
        // release cards and so alter m_bound on the way.
        for (LyricLineCard *card : QList<LyricLineCard *>(m_bound)) {
            if (card->isEditing())
                card->commitEditing();
        }
    });
    connect(&m_document, &SongDocument::songReplaced, this, [this, lines] {
        // Another state of the song (undo, redo, open): no line editor
        // carries over, even on a line that kept its identity.
        for (LyricLineCard *card : QList<LyricLineCard *>(m_bound))
            releaseCard(card, true);
        m_headers->releaseAll();
        m_geometry.reset(lines());
        m_selection.reset(int(lines().size()), m_selection.current());
        rebindCards();
    });
    // The geometry measures lyrics and section starts, not chords, so it needs no update here. If
    // a card now wraps to another row count, layoutCards takes the card's count over.
    connect(&m_document, &SongDocument::chordsChanged, this, &LineListView::rebindCards);
    connect(&m_document, &SongDocument::linesInserted, this, [this, lines](int first, int count) {
        // The geometry must hold the new lines before rebindCards runs: the layout takes its range
        // of indexes from the geometry and reads the song's list with them. The same order holds
        // in the handlers for removed and moved lines.
        m_geometry.insert(first, lines(), count);
        m_selection.linesInserted(first, count);
        rebindCards();
        // A line added at the end comes into view.
        if (first + count == lines().size())
            scrollToLine(first + count - 1);
    });
    connect(&m_document, &SongDocument::lineRemoved, this, [this, lines](int index) {
        m_geometry.remove(index);
        m_selection.lineRemoved(index);
        // With the last of five lines gone, a current index still at 4 becomes 3; with no line
        // left it becomes -1.
        if (m_selection.current() >= lines().size())
            m_selection.setCurrent(int(lines().size()) - 1);
        rebindCards();
    });
    connect(&m_document, &SongDocument::lineMoved, this, [this](int from, int to) {
        m_geometry.move(from, to);
        m_selection.lineMoved(from, to);
        rebindCards();
    });
    connect(&m_document, &SongDocument::lineChanged, this, [this, lines](int index) {
        // The height is read before the update so that the two can be compared. Equal heights mean
        // that no other card moves and the scroll range stays as it is.
        const int height = m_geometry.height(index);
        m_geometry.update(index, lines()[index]);
        // A change that keeps the line's height touches its card alone: Replace
        // All changes a thousand lines one by one.
        // (A section's first line has a header to bind as well.)
        if (m_geometry.height(index) != height || lines()[index].sectionStart) {
            rebindCards();
            return;
        }
        // A line out of view usually has no card; its new text is read from the song when a card
        // is next bound to it.
        LyricLineCard *lineCard = card(index);
        if (!lineCard)
            return;
        lineCard->bind(lines()[index], index);
        if (lineCard->textView()->rows().rowCount() != m_geometry.rows(index))
            layoutCards();
    });

    // The width comes first because reset() counts rows by it; with no width set, each text would
    // count as a single row.
    updateContentWidth();
    m_geometry.reset(lines());
    rebindCards();
}

LineListView::~LineListView() = default;

int LineListView::scrollTop() const
{
    return verticalScrollBar()->value();
}

// Searches the bound cards alone, so the result is null for a line that is scrolled out of view,
// and for the -1 that cardAt gives in a gap. Callers that need the card of a given line scroll to
// it first.
LyricLineCard *LineListView::card(int index) const
{
    for (LyricLineCard *card : m_bound) {
        if (card->index() == index)
            return card;
    }
    return nullptr;
}

LyricLineCard *LineListView::takeCard()
{
    // A pooled card may still be visible, as releaseCard can leave it shown, so show() is called
    // only when it was really hidden. The caller has to bind the card and add it to m_bound; until
    // then it belongs to neither list.
    if (!m_pool.empty()) {
        LyricLineCard *card = m_pool.back();
        m_pool.pop_back();
        if (card->isHidden())
            card->show();
        return card;
    }
    auto *card = new LyricLineCard(m_document, *m_theme, m_geometry.metrics(), viewport());
    card->installEventFilter(this);
    // With drops refused by the field, a drag over an open editor goes on to the viewport, so
    // lines and chords can be dropped there as on the rest of the card.
    card->editField()->setAcceptDrops(false);
    connect(card, &LyricLineCard::reorderDragStarted, this, &LineListView::startReorderDrag);
    connect(card, &LyricLineCard::editingChanged, this, &LineListView::onEditingChanged);
    connect(card, &LyricLineCard::keyboardEditFinished, this, [this](LyricLineCard *card) {
        setCurrentLine(card->index());
        // Keyboard work goes on from this line, with its focus ring.
        setFocus(Qt::ShortcutFocusReason);
    });
    card->show();
    return card;
}

// Takes a card off its line and puts it into the pool with its edit dropped and its marks cleared.
// An edit that should be kept must be committed before this call. With `keepShown` the card stays
// visible for quick reuse, and the caller must run a layout afterwards, which hides the spare
// ones.
void LineListView::releaseCard(LyricLineCard *card, bool keepShown)
{
    if (card == m_hoverCard) {
        card->clearChordHover();
        m_hoverCard = nullptr;
    }
    // The card leaves m_bound before its edit is cancelled and enters m_pool last. Should the
    // cancelling lead to a layout, that layout can neither place this card nor hand it out half
    // cleared.
    m_bound.removeOne(card);
    if (!keepShown)
        card->hide();
    card->cancelEditing();
    card->setCurrent(false);
    card->setChosen(false);
    card->setFound(false);
    m_pool.push_back(card);
}

void LineListView::setDensity(LineDensity density)
{
    const LineMetrics &metrics = LineMetrics::of(density);
    if (&metrics == &m_geometry.metrics())
        return;
    // Cards are made for one density: an open edit is kept, and every card
    // is made anew.
    const int shown =
        m_selection.current() >= 0 ? m_selection.current() : m_geometry.lineAt(scrollTop());
    // The line to come back to has been worked out above, while the tops still belong to the old
    // density. Each open edit is committed before its card is released, because releaseCard
    // cancels whatever is still open.
    for (LyricLineCard *card : QList<LyricLineCard *>(m_bound)) {
        if (card->isEditing())
            card->commitEditing();
        releaseCard(card);
    }
    for (LyricLineCard *card : m_pool)
        delete card;
    m_pool.clear();
    m_geometry.setMetrics(metrics);
    // The padding and the fixed parts of a card belong to the metrics too, so the content width is
    // worked out anew even though the viewport has kept its size.
    verticalScrollBar()->setSingleStep(metrics.rowPitch());
    updateContentWidth();
    rebindCards();
    if (shown >= 0 && shown < m_geometry.count())
        scrollToLine(shown);
}

void LineListView::rebindCards()
{
    const QList<LyricLine> &lines = m_document.song().lines;
    // Each card follows its line object: a reorder or an insertion above
    // moves it, a removed or replaced line frees it.
    for (LyricLineCard *card : QList<LyricLineCard *>(m_bound)) {
        // The old index is tried first, as it is still right for lines above the change. Only when
        // the id there differs is the whole song searched, and a card whose line is gone ends with
        // -1 and is released.
        int index = card->index();
        if (index < 0 || index >= lines.size() || lines[index].id() != card->lineId()) {
            const auto it = std::find_if(lines.cbegin(), lines.cend(), [card](const LyricLine &l) {
                return l.id() == card->lineId();
            });
            index = it == lines.cend() ? -1 : int(it - lines.cbegin());
        }
        if (index < 0)
            releaseCard(card);
        else
            card->bind(lines[index], index);
    }
    // The range is set after the binding because a shorter range can move the scrollbar, which
    // calls scrollContentsBy and lays the cards out at once. By then their indexes must fit the
    // song.
    updateScrollRange();
    updateEmptyState();
    layoutCards();
}

void LineListView::updateContentWidth()
{
    const int cardWidth = viewport()->width() - 2 * m_geometry.padding();
    m_geometry.setContentWidth(m_geometry.metrics().contentWidth(cardWidth));
}

void LineListView::updateScrollRange()
{
    const int page = viewport()->height();
    QScrollBar *bar = verticalScrollBar();
    // Paging leaves one row in common between two pages. With a page of 600, a row pitch of 40 and
    // a total height of 1000, the page step is 560 and the bar runs from 0 to 400; a list shorter
    // than the page gets the range 0 to 0.
    const int pitch = m_geometry.metrics().rowPitch();
    bar->setPageStep(std::max(page - pitch, pitch));
    bar->setRange(0, std::max(0, m_geometry.totalHeight() - page));
}

void LineListView::layoutCards()
{
    // A nested call would change m_bound and m_pool while the loops below walk them, so a call
    // that comes back here during a layout does nothing.
    if (m_inLayout)
        return;
    m_inLayout = true;
    const QList<LyricLine> &lines = m_document.song().lines;
    const int top = scrollTop();
    const int viewHeight = viewport()->height();
    // lineAt gives -1 in the padding above the first card, hence the lower bound of 0. For an
    // empty list `last` is -1, which leaves the binding loop with nothing to do.
    const int first = std::max(0, m_geometry.lineAt(top));
    const int last = m_geometry.count() == 0 ? -1 : m_geometry.lineAt(top + viewHeight - 1);

    // Cards that leave the view are kept shown for the lines that come
    // into it (hiding and showing a card and its chips costs more than
    // binding it); only those left over are hidden.
    for (LyricLineCard *card : QList<LyricLineCard *>(m_bound)) {
        // A busy card stays bound even when its line is out of view; it is still placed below, at
        // a position outside the viewport, and comes back with its state when the list scrolls to
        // it.
        const int index = card->index();
        if ((index < first || index > last) && !card->isBusy())
            releaseCard(card, true);
    }
    for (int i = first; i <= last; ++i) {
        if (!card(i)) {
            LyricLineCard *fresh = takeCard();
            fresh->bind(lines[i], i);
            m_bound.append(fresh);
        }
    }
    // What is left in the pool here found no line in view. These cards may still be shown at their
    // old places, where they would cover the cards placed now.
    for (LyricLineCard *spare : m_pool) {
        if (!spare->isHidden())
            spare->hide();
    }

    const int cardWidth = viewport()->width() - 2 * m_geometry.padding();
    bool measuredAnew = false;
    for (LyricLineCard *card : std::as_const(m_bound)) {
        const int index = card->index();
        card->setGeometry(m_geometry.padding(), m_geometry.cardTop(index) - top, cardWidth,
                          m_geometry.cardHeight(index));
        // The card wraps its own text; should it see another row count than
        // the estimate, the card is right.
        const int rows = card->textView()->rows().rowCount();
        // setRows shifts the tops of the lines below at once, so cards placed earlier in this loop
        // may now stand wrong. The flag asks for another pass rather than mending them here.
        if (rows != m_geometry.rows(index)) {
            m_geometry.setRows(index, rows);
            measuredAnew = true;
        }
    }
    m_headers->place(m_geometry, first, last, top, m_geometry.padding(), cardWidth);
    viewport()->update();
    // Cleared before the second pass, which would otherwise return at its first line.
    m_inLayout = false;
    if (measuredAnew) {
        // Heights changed: the lines in view may be others now. The cards
        // bound so far measure as they are placed, so this settles.
        updateScrollRange();
        layoutCards();
        return;
    }
    updateCurrentMarks();
}

void LineListView::updateEmptyState()
{
    const bool empty = m_geometry.count() == 0;
    m_emptyText->setVisible(empty);
    if (empty) {
        m_emptyText->setGeometry(viewport()->rect());
        m_emptyText->raise();
    }
}

void LineListView::scrollContentsBy(int, int)
{
    // Cards are placed, not scrolled as pixels: the ones that leave are
    // bound to the lines that come in.
    layoutCards();
}

void LineListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The width decides the rows, the rows decide the total height, and that decides the scroll
    // range, so the steps have to run in this order before the cards are placed.
    updateContentWidth();
    updateScrollRange();
    updateEmptyState();
    layoutCards();
}

void LineListView::scrollToLine(int index)
{
    if (index < 0 || index >= m_geometry.count())
        return;
    // Scrolls no further than needed and not at all when the line is whole in view. With a
    // viewport of 600 at 0 and a line from 692 to 768 including padding, the bar goes to 168. A
    // line taller than the viewport is shown from its top, as min() then picks `top`.
    const int top = m_geometry.top(index) - m_geometry.padding();
    const int bottom = m_geometry.top(index) + m_geometry.height(index) + m_geometry.padding();
    QScrollBar *bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(std::min(top, bottom - viewport()->height()));
}

void LineListView::setCurrentLine(int index)
{
    chooseLine(index, Qt::NoModifier);
}

void LineListView::chooseLine(int index, Qt::KeyboardModifiers modifiers)
{
    if (m_geometry.count() == 0) {
        m_selection.reset(0, -1);
        return;
    }
    // The clamp lets callers pass one step beyond either end: Up on the first line asks for -1 and
    // stays at 0. Shift wins over Ctrl when both are held.
    index = std::clamp(index, 0, m_geometry.count() - 1);
    if (modifiers & Qt::ShiftModifier)
        m_selection.extendTo(index);
    else if (modifiers & Qt::ControlModifier)
        m_selection.toggle(index);
    else
        m_selection.select(index);
    // Scrolling binds a card to the line if it had none. The marks are then set explicitly,
    // because no layout runs when the bar does not move. The signal is sent even when Ctrl has
    // just taken the line out of the choice.
    scrollToLine(index);
    updateCurrentMarks();
    emit currentLineChanged(index);
}

void LineListView::setFoundLine(int index)
{
    m_foundLine = index;
    updateCurrentMarks();
}

void LineListView::chooseRange(int first, int count)
{
    if (count <= 0)
        return;
    // The plain choice sets the anchor and the Shift choice extends from it, so listeners hear
    // currentLineChanged twice, last with the end of the range. An empty range leaves the
    // selection as it is.
    chooseLine(first, Qt::NoModifier);
    chooseLine(first + count - 1, Qt::ShiftModifier);
}

QList<int> LineListView::chosenLines() const
{
    QList<int> lines = m_selection.lines();
    // The selection holds bare indexes and does not know the list's length, so any that lie
    // outside the list are dropped before a command uses them.
    lines.removeIf([this](int index) { return index < 0 || index >= m_geometry.count(); });
    return lines;
}

void LineListView::setCharacterCursorShown(bool shown)
{
    m_characterCursorShown = shown;
    if (shown && m_selection.current() < 0 && m_geometry.count() > 0)
        m_selection.setCurrent(0);
    updateCurrentMarks();
}

void LineListView::moveCharacterCursor(int direction)
{
    const int current = m_selection.current();
    if (current < 0 || current >= m_geometry.count())
        return;
    // Stepping needs the card, since it is the card that knows the characters; a line out of view
    // has none until it is scrolled to. On a line the cursor has not been on, the step starts from
    // character 0.
    scrollToLine(current);
    if (LyricLineCard *currentCard = card(current)) {
        if (m_characterCursorLine != current)
            m_characterCursor = 0;
        m_characterCursorLine = current;
        m_characterCursor = currentCard->stepCharacter(m_characterCursor, direction);
    }
    updateCurrentMarks();
}

void LineListView::placeChordAtCursor(const QString &symbol)
{
    const int current = m_selection.current();
    if (current < 0 || current >= m_geometry.count())
        return;
    // The same rule as in updateCurrentMarks, which shows the cursor at 0 on a line it has not
    // been on: the chord goes to the character that is marked.
    if (m_characterCursorLine != current) {
        m_characterCursor = 0;
        m_characterCursorLine = current;
    }
    scrollToLine(current);
    m_document.dropChord(current, m_characterCursor, symbol);
}

int LineListView::insertionLine() const
{
    const int current = m_selection.current();
    // The current line counts only while it is also chosen. Otherwise the result is -1 and
    // placeInsertionMark hides the mark.
    return current >= 0 && current < m_geometry.count() && m_selection.isChosen(current) ? current
                                                                                         : -1;
}

void LineListView::setInsertionMarkShown(bool shown)
{
    m_insertionMarkShown = shown;
    placeInsertionMark();
}

void LineListView::placeInsertionMark()
{
    const int line = insertionLine();
    if (!m_insertionMarkShown || line < 0) {
        m_insertionMark->hide();
        return;
    }
    // Position line + 1 is the gap below the line, in list coordinates; taking off scrollTop()
    // turns it into viewport coordinates. The mark is 2 pixels high, so it starts one above the
    // centre.
    const int centre = m_geometry.gapCentre(line + 1) - scrollTop();
    m_insertionMark->setGeometry(m_geometry.padding(), centre - 1,
                                 viewport()->width() - 2 * m_geometry.padding(), 2);
    m_insertionMark->show();
    m_insertionMark->raise();
}

void LineListView::updateCurrentMarks()
{
    placeInsertionMark();
    // While the palette places chords from the keyboard, the line they go
    // to is marked as the current one.
    const bool show = (hasFocus() && m_showFocus) || m_characterCursorShown;
    // A single line is only the current one while the keyboard is on the
    // list; several, or one clicked, are shown as chosen.
    const bool several = m_selection.isMultiple();
    for (LyricLineCard *card : std::as_const(m_bound)) {
        card->setCurrent(show && card->index() == m_selection.current());
        // A line chosen by a click gets the chosen look, one reached by keyboard gets the current
        // mark instead, and with several chosen under the keyboard the current line has both.
        card->setChosen((several || !show) && m_selection.isChosen(card->index()));
        card->setFound(card->index() == m_foundLine);
        card->chordRow()->setChosenChord(
            card->index() == m_selection.current() ? m_chordKeys.chosen(card->index()) : -1);
        const bool cursorHere = m_characterCursorShown && card->index() == m_selection.current();
        if (cursorHere)
            card->showCharacterCursor(m_characterCursorLine == card->index() ? m_characterCursor
                                                                             : 0);
        else
            card->hideCharacterCursor();
    }
}

void LineListView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The reason tells keyboard from mouse: only Tab, Backtab and the shortcut reason bring the
    // current-line mark with them.
    const Qt::FocusReason reason = event->reason();
    m_showFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                  reason == Qt::ShortcutFocusReason;
    int current = m_selection.current();
    if (current < 0 || current >= m_geometry.count()) {
        // With no valid current line, the one at the top of the view is taken, so that coming into
        // the list does not scroll it back to the start.
        current = std::max(0, m_geometry.lineAt(scrollTop() + m_geometry.padding()));
        m_selection.setCurrent(current);
    }
    // setCurrentLine would reduce the selection to one line, so it is left out while several are
    // chosen.
    if (m_showFocus && !m_selection.isMultiple())
        setCurrentLine(current);
    updateCurrentMarks();
}

void LineListView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateCurrentMarks();
}

void LineListView::copyChosenLines()
{
    const QList<int> lines = chosenLines();
    // The clipboard takes ownership of the data, which is why the pointer is released to it.
    if (!lines.isEmpty())
        QApplication::clipboard()->setMimeData(m_commands.copy(lines).release());
}

void LineListView::removeChosenLines()
{
    const QList<int> lines = chosenLines();
    if (lines.isEmpty())
        return;
    m_document.removeLines(lines);
    // The line that came into the first removed one's place.
    setCurrentLine(lines.constFirst());
}

void LineListView::pasteLines()
{
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (!mime)
        return;
    const QList<int> lines = chosenLines();
    // The last entry is taken as the lowest chosen line, so this relies on the selection's list
    // being in ascending order. With nothing chosen the lines go to the end. If nothing is pasted,
    // chooseRange gets a count of 0 and leaves the selection alone.
    const int at = lines.isEmpty() ? m_geometry.count() : lines.constLast() + 1;
    chooseRange(at, m_commands.paste(*mime, at));
}

void LineListView::keyPressEvent(QKeyEvent *event)
{
    // Keys a card's edit field let through are not the list's to act on.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    const int count = m_geometry.count();
    const int current = m_selection.current();
    const bool hasCurrent = current >= 0 && current < count;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool control = modifiers & Qt::ControlModifier;
    QScrollBar *bar = verticalScrollBar();
    m_showFocus = true;
    // Chord keys are tried before the line keys because they share some: with a chord chosen,
    // Delete removes the chord and not the line, and Escape gives up the chord and not the range
    // of lines.
    if (hasCurrent && handleChordKey(event, current))
        return;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (count == 0)
            break;
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
        if (modifiers & Qt::AltModifier) {
            // Alt+arrows carry the line up or down.
            const int target = current + step;
            if (hasCurrent && target >= 0 && target < count)
                m_document.moveLine(current, step < 0 ? target : target + 1);
            // The selection is read again because the lineMoved handler has updated it during the
            // move; `current` still holds the old index. Choosing it also scrolls the moved line
            // into view.
            setCurrentLine(m_selection.current());
        } else {
            // Shift+arrows choose from the anchor to the new line.
            chooseLine(current + step, modifiers & Qt::ShiftModifier);
        }
        return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int direction = event->key() == Qt::Key_PageUp ? -1 : 1;
        // The bar stops at the ends of its range, so the line is looked up afterwards from the
        // position actually reached.
        bar->setValue(bar->value() + direction * bar->pageStep());
        if (count > 0) {
            const int y = direction < 0 ? scrollTop() + m_geometry.padding()
                                        : scrollTop() + viewport()->height() - m_geometry.padding();
            int line = std::clamp(m_geometry.lineAt(y), 0, count - 1);
            // The current card must be whole on screen, but the page stays.
            if (direction < 0 && m_geometry.top(line) < scrollTop() && line + 1 < count)
                ++line;
            if (direction > 0 &&
                m_geometry.top(line) + m_geometry.height(line) >
                    scrollTop() + viewport()->height() &&
                line > 0)
                --line;
            // chooseLine is avoided here because it calls scrollToLine, which could shift the page
            // just turned to. The marks and the signal it would have brought are therefore given
            // by hand.
            m_selection.select(line);
            updateCurrentMarks();
            emit currentLineChanged(line);
        }
        return;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        if (count == 0)
            break;
        // Going to the end of the range first shows the outer padding as well; the chosen line is
        // then in view already and chooseLine has little or nothing left to scroll.
        bar->setValue(event->key() == Qt::Key_Home ? bar->minimum() : bar->maximum());
        chooseLine(event->key() == Qt::Key_Home ? 0 : count - 1, modifiers & Qt::ShiftModifier);
        return;
    case Qt::Key_Escape:
        // Back to the current line alone.
        if (m_selection.isMultiple() && hasCurrent) {
            setCurrentLine(current);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        // Ctrl+Enter: a new line below the current one, open to type in;
        // Ctrl+Shift+Enter: above it.
        if (control && event->key() != Qt::Key_F2) {
            const bool above = modifiers & Qt::ShiftModifier;
            insertLine(hasCurrent ? current + (above ? 0 : 1) : count, true);
            return;
        }
        if (hasCurrent) {
            scrollToLine(current);
            if (LyricLineCard *currentCard = card(current))
                currentCard->startEditing();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (hasCurrent) {
            removeChosenLines();
            return;
        }
        break;
    // Without Ctrl the letter cases break out of the switch, so a typed a, c, x, v or d still
    // reaches the typedWords signal below.
    case Qt::Key_A:
        // Ctrl+A: every line.
        if (control && count > 0) {
            chooseRange(0, count);
            return;
        }
        break;
    case Qt::Key_C:
    case Qt::Key_X:
        // Ctrl+C, Ctrl+X: the chosen lines to the clipboard, with their chords.
        if (control && hasCurrent) {
            copyChosenLines();
            if (event->key() == Qt::Key_X)
                removeChosenLines();
            return;
        }
        break;
    case Qt::Key_V:
        // Ctrl+V: lines from the clipboard after the chosen ones.
        if (control) {
            pasteLines();
            return;
        }
        break;
    case Qt::Key_D:
        // Ctrl+D: the chosen lines again after the last of them.
        if (control && hasCurrent) {
            const QList<int> lines = chosenLines();
            // duplicate() gives the index of the first copy, so the copies become the chosen lines
            // and another Ctrl+D goes on from them.
            chooseRange(m_commands.duplicate(lines), int(lines.size()));
            return;
        }
        break;
    default:
        break;
    }
    // Words typed on the list are a new line: they go to the input bar (the
    // window opens with the list focused, and nothing typed is lost).
    const QString text = event->text();
    const bool command = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // A space, or a control character such as the one Enter carries, does not start a new line;
    // those keys go on to the scroll area.
    if (!command && !text.isEmpty() && text.front().isPrint() && !text.front().isSpace()) {
        emit typedWords(text);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// This filter sees three kinds of objects: the cards, the chord name field, and the whole
// application while a drag is over the list. Each branch therefore tests the event type, and the
// object or position as well, before it acts. Returning true ends the event there.
bool LineListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->objectName() == u"chordNameField" && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // The typed name is dropped, as only returnPressed stores it. The field is in the middle
        // of receiving this very event, so it must not be deleted directly.
        watched->deleteLater();
        return true;
    }
    // The wheel scrolls the list while a drag is over it: the drag itself
    // takes the wheel's events before any widget sees them, so the list
    // watches the application while a drag is in.
    if (event->type() == QEvent::Wheel && m_dragActive) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint at = viewport()->mapFromGlobal(wheel->globalPosition().toPoint());
        if (viewport()->rect().contains(at)) {
            QScrollBar *bar = verticalScrollBar();
            // One notch of a common wheel is 120 units. Turned towards the user with 3 lines per
            // notch it gives -3 steps, and taking these off moves the bar down by three rows.
            const int steps = wheel->angleDelta().y() / 120 * QApplication::wheelScrollLines();
            bar->setValue(bar->value() - steps * bar->singleStep());
            updateDrag(m_dragPoint, m_dragIsReorder); // the marker follows
            return true;
        }
    }
    // A press on a card makes its line the current one; with Shift it
    // chooses the lines from the anchor to it, with Ctrl it adds or takes
    // out the line.
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *pressed = qobject_cast<LyricLineCard *>(watched)) {
            const auto *press = static_cast<QMouseEvent *>(event);
            // From here on the line is shown as chosen and not with the keyboard's mark. The press
            // itself is not consumed, so the card still gets it and can start an edit or a drag.
            m_showFocus = false;
            const Qt::KeyboardModifiers modifiers =
                press->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
            if (press->button() == Qt::LeftButton || !m_selection.isChosen(pressed->index()))
                chooseLine(pressed->index(), modifiers);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Returns true when the key was used for chords, and keyPressEvent then stops. Alt with Left or
// Right works without a chosen chord, which is how one gets chosen; the other keys need one. Enter
// counts only without modifiers, so Ctrl+Enter still goes on to insert a line.
bool LineListView::handleChordKey(QKeyEvent *event, int current)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool alt = modifiers & Qt::AltModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const int key = event->key();
    const bool chosen = m_chordKeys.chosen(current) >= 0;
    bool handled = true;
    if (alt && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        const int direction = key == Qt::Key_Left ? -1 : 1;
        if (shift)
            m_chordKeys.moveChosen(current, direction);
        else
            m_chordKeys.step(current, direction);
    } else if (chosen && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        m_chordKeys.removeChosen(current);
    } else if (chosen && (key == Qt::Key_Return || key == Qt::Key_Enter) && !modifiers) {
        editChosenChord(current);
    } else if (chosen && key == Qt::Key_Escape) {
        m_chordKeys.clear();
    } else {
        handled = false;
    }
    if (handled)
        updateCurrentMarks();
    return handled;
}

void LineListView::editChosenChord(int line)
{
    const int position = m_chordKeys.chosen(line);
    LyricLineCard *lineCard = card(line);
    QWidget *chip = lineCard ? lineCard->chordRow()->chip(position) : nullptr;
    // There is no chip when the line has no card, and then nothing is opened.
    if (!chip)
        return;
    // A small field over the chip: Enter keeps the new name, Escape or a
    // click elsewhere leaves the chord as it was.
    auto *field = new QLineEdit(viewport());
    field->setObjectName(QStringLiteral("chordNameField"));
    field->setAccessibleName(QStringLiteral("Chord name"));
    field->setText(m_document.shownChord(m_document.song().lines[line].chords[position].symbol));
    field->selectAll();
    // The chip sits deep inside a card while the field is a child of the viewport, so the position
    // goes by way of global coordinates. The field stands out 2 pixels above and below the chip,
    // and is 40 wider but at least 80: a chip of 30 gives 80, one of 60 gives 100.
    const QPoint at = viewport()->mapFromGlobal(chip->mapToGlobal(QPoint(0, 0)));
    field->setGeometry(at.x(), at.y() - 2, std::max(80, chip->width() + 40), chip->height() + 4);
    field->show();
    field->setFocus(Qt::OtherFocusReason);
    // QLineEdit sends returnPressed before editingFinished, so the name is stored before the field
    // goes. Losing the focus sends editingFinished alone, which deletes the field without storing.
    // Asking for deleteLater twice still deletes once.
    connect(field, &QLineEdit::returnPressed, this, [this, field, line, position] {
        m_document.setChordSymbol(line, position, field->text());
        field->deleteLater();
    });
    connect(field, &QLineEdit::editingFinished, field, &QObject::deleteLater);
    // The keyboard goes back to the list when the field is done with.
    connect(field, &QObject::destroyed, this, [this] {
        // The list takes the focus only if nobody has it or it is still within the list. After a
        // click into another part of the window it stays where the user put it.
        if (!QApplication::focusWidget() || QApplication::focusWidget() == this ||
            isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
    });
    field->installEventFilter(this);
}

void LineListView::insertLine(int at, bool edit)
{
    at = std::clamp(at, 0, m_geometry.count());
    // The linesInserted handler has to bring the geometry up to date during this call:
    // setCurrentLine clamps to the geometry's count and would otherwise miss a line added at the
    // end.
    m_document.insertLines(at, {LyricLine()});
    setCurrentLine(at);
    scrollToLine(at);
    // Editing needs a card bound to the line, and scrollToLine lays nothing out when the line is
    // already in view.
    layoutCards();
    if (LyricLineCard *inserted = card(at); inserted && edit)
        inserted->startEditing();
}

void LineListView::contextMenuEvent(QContextMenuEvent *event)
{
    const bool byKeys = event->reason() == QContextMenuEvent::Keyboard;
    // The pointer's y is a viewport coordinate, so scrollTop() is added to get a place in the
    // list. In a gap or the padding cardAt gives -1 and no menu opens.
    const int line =
        byKeys ? m_selection.current() : m_geometry.cardAt(event->pos().y() + scrollTop());
    if (line < 0 || line >= m_geometry.count())
        return;
    setCurrentLine(line);
    QPoint at = event->globalPos();
    if (byKeys) {
        if (LyricLineCard *lineCard = card(line))
            at = lineCard->mapToGlobal(QPoint(48, lineCard->height() / 2));
    }
    LineShapeMenu menu(m_document, line, this);
    // The line commands first, each with the key that does it too.
    QAction *first = menu.actions().value(0);
    // Each action goes in before `first`, so the commands appear in the order written here, above
    // the menu's own entries. They are children of the menu and go with it. The keys are set to be
    // shown beside the text; while no menu is open, keyPressEvent handles them.
    const auto command = [&](const QString &text, const QKeySequence &keys, auto run) {
        auto *action = new QAction(text, &menu);
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, run);
        menu.insertAction(first, action);
        return action;
    };
    command(QStringLiteral("Cut"), QKeySequence::Cut, [this] {
        copyChosenLines();
        removeChosenLines();
    });
    command(QStringLiteral("Copy"), QKeySequence::Copy, [this] { copyChosenLines(); });
    command(QStringLiteral("Paste"), QKeySequence::Paste, [this] { pasteLines(); });
    command(QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete),
            [this] { removeChosenLines(); });
    menu.insertSeparator(first);
    command(QStringLiteral("Insert Line Above"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return),
            [this, line] { insertLine(line, true); });
    command(QStringLiteral("Insert Line Below"), QKeySequence(Qt::CTRL | Qt::Key_Return),
            [this, line] { insertLine(line + 1, true); });
    command(QStringLiteral("Insert Blank Line"), QKeySequence(),
            [this, line] { insertLine(line + 1, false); });
    menu.insertSeparator(first);
    // What the card's buttons do, for compact rows whose buttons show only
    // under the pointer, and for the keyboard.
    command(QStringLiteral("Edit Line"), QKeySequence(Qt::Key_F2), [this, line] {
        scrollToLine(line);
        if (LyricLineCard *lineCard = card(line))
            lineCard->startEditing();
    });
    QAction *columnBreak = command(QStringLiteral("Move to Right Column"), QKeySequence(),
                                   [this, line] { m_document.toggleColumnBreak(line); });
    columnBreak->setCheckable(true);
    columnBreak->setChecked(m_document.song().lines[line].isColumnBreak);
    menu.insertSeparator(first);
    if (m_document.song().lines[line].sectionStart) {
        // The section's own commands, for the keyboard as for the mouse.
        QMenu *section = menu.addMenu(QStringLiteral("Section"));
        connect(section->addAction(QStringLiteral("Edit Label")), &QAction::triggered, this,
                [this, line] {
                    // The header is looked up after scrolling, since it may not exist while its
                    // line is out of view.
                    scrollToLine(line);
                    if (SectionHeader *header = m_headers->header(line))
                        header->labelField()->setFocus(Qt::ShortcutFocusReason);
                });
        SectionHeader::addCommands(
            section,
            [this, line](SectionHeader::Command command) { m_headers->run(line, command); },
            [this, line](SectionHeader::Command command) {
                return m_headers->isAvailable(line, command);
            });
    }
    // exec() returns only when the menu closes, so the menu can live on the stack with the actions
    // that belong to it.
    menu.exec(at);
}

void LineListView::paintEvent(QPaintEvent *event)
{
    QAbstractScrollArea::paintEvent(event);
    if (m_geometry.count() == 0)
        return;
    const int top = scrollTop();
    // The same range of lines as in layoutCards, which asks for a repaint each time so that the
    // bars follow the cards. They are painted on the viewport itself and thus lie beneath the
    // cards and headers.
    const int first = std::max(0, m_geometry.lineAt(top));
    const int last = m_geometry.lineAt(top + viewport()->height() - 1);
    QPainter painter(viewport());
    m_headers->paintBars(painter, m_geometry, first, last, top, *m_theme);
}

void LineListView::onEditingChanged(LyricLineCard *card)
{
    const int index = card->index();
    if (index < 0 || index >= m_geometry.count())
        return;
    // An open card has another height, so the geometry has to know before anything is placed. Only
    // then can scrollToLine below work with the height the card has while it is edited.
    m_geometry.setEditing(index, card->isEditing());
    updateScrollRange();
    layoutCards();
    if (card->isEditing()) {
        m_selection.select(index);
        scrollToLine(index);
        updateCurrentMarks();
        emit currentLineChanged(index);
    }
}

void LineListView::applyTheme(const Theme &theme)
{
    m_theme = &theme;
    for (LyricLineCard *card : std::as_const(m_bound))
        card->applyTheme(theme);
    // Pooled cards need the theme too, because takeCard hands them out again without setting it.
    // New cards are made with m_theme.
    for (LyricLineCard *card : m_pool)
        card->applyTheme(theme);
}

// --- Drags -----------------------------------------------------------------------

void LineListView::startReorderDrag(LyricLineCard *card)
{
    auto *drag = new QDrag(card);
    auto *mime = new QMimeData;
    // The drag carries the line's index as decimal text, which dropEvent reads back. The mime data
    // then belongs to the drag.
    mime->setData(LyricLineCard::reorderMimeType, QByteArray::number(card->index()));
    drag->setMimeData(mime);
    // The dragged line is drawn as the card itself.
    const QPixmap image = card->grab();
    drag->setPixmap(image);
    // The image is measured in device pixels and the hot spot in logical ones. An image 112 high
    // at a ratio of 2 is a card 56 high, and 112 / 4 gives its middle, 28.
    drag->setHotSpot(QPoint(24, int(image.height() / (2 * image.devicePixelRatio()))));
    // exec() blocks until the drag is over, and dropEvent runs within it when the line lands on
    // this list. The clearing afterwards also covers a drag that was given up.
    drag->exec(Qt::MoveAction);
    clearDragState();
}

void LineListView::updateDrag(QPoint viewportPoint, bool reorder)
{
    // The point and kind are kept for the calls that come without a drag event, from the
    // auto-scroller and the wheel. The application filter goes in on the first call only, and
    // clearDragState takes it out.
    m_dragPoint = viewportPoint;
    m_dragIsReorder = reorder;
    if (!m_dragActive)
        qApp->installEventFilter(this);
    m_dragActive = true;
    m_autoScroller->follow(viewportPoint.y(), viewport()->height());
    const int y = viewportPoint.y() + scrollTop();
    if (reorder) {
        const int centre = m_geometry.gapCentre(m_geometry.dropPosition(y)) - scrollTop();
        m_dropIndicator->setGeometry(m_geometry.padding(), centre - 1,
                                     viewport()->width() - 2 * m_geometry.padding(), 2);
        m_dropIndicator->show();
        m_dropIndicator->raise();
        return;
    }
    // Over a gap there is no card, so `over` is null and the last card's hover is cleared without
    // a new one.
    LyricLineCard *over = card(m_geometry.cardAt(y));
    if (over != m_hoverCard && m_hoverCard)
        m_hoverCard->clearChordHover();
    m_hoverCard = over;
    if (over)
        over->showChordHover(over->mapFrom(viewport(), viewportPoint));
}

// Runs on leaving, on dropping and after a drag started here, so it may come twice for one drag.
// The second run finds the flag and the hover card cleared already and changes nothing.
void LineListView::clearDragState()
{
    m_autoScroller->stop();
    if (m_dragActive)
        qApp->removeEventFilter(this);
    m_dragActive = false;
    m_dropIndicator->hide();
    if (m_hoverCard)
        m_hoverCard->clearChordHover();
    m_hoverCard = nullptr;
}

void LineListView::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!isReorderDrag(mime) && !isChordDrag(mime)) {
        event->ignore(); // on to the window (a dropped file opens there)
        return;
    }
    event->acceptProposedAction();
    updateDrag(event->position().toPoint(), isReorderDrag(mime));
}

void LineListView::dragMoveEvent(QDragMoveEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!isReorderDrag(mime) && !isChordDrag(mime)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    updateDrag(event->position().toPoint(), isReorderDrag(mime));
}

void LineListView::dragLeaveEvent(QDragLeaveEvent *)
{
    clearDragState();
}

void LineListView::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    const QPoint point = event->position().toPoint();
    const int y = point.y() + scrollTop();
    // The drag state goes before the document changes, while the hovered card is still bound to
    // the line it showed. The point and y have been read already.
    clearDragState();
    if (isReorderDrag(mime)) {
        bool ok = false;
        // The index comes from the drag's data, so it is parsed and checked against this list
        // before use.
        const int from = mime->data(LyricLineCard::reorderMimeType).toInt(&ok);
        if (!ok || from < 0 || from >= m_geometry.count())
            return;
        event->acceptProposedAction();
        const int to = m_geometry.dropPosition(y);
        if (to != from && to != from + 1)
            m_document.moveLine(from, to);
        return;
    }
    if (!isChordDrag(mime))
        return;
    // The line under the pointer now: the list may have scrolled since the
    // last move.
    const int line = m_geometry.cardAt(y);
    LyricLineCard *target = card(line);
    if (!target)
        return;
    event->acceptProposedAction();
    // The symbol can be taken without a test because isChordDrag has just found one in the same
    // text.
    m_document.dropChord(line, target->dropIndexAt(target->mapFrom(viewport(), point)),
                         *chordSymbolFromDroppedText(mime->text()));
}

} // namespace plimsy
