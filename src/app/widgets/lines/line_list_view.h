#pragma once

#include "chord_keyboard.h"
#include "line_list_geometry.h"
#include "line_selection.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPoint>
#include <vector>

class QLabel;

namespace plimsy {

class SongDocument;
class LineCommands;
class EdgeAutoScroller;
class LyricLineCard;
class SectionCommands;
class SectionHeaders;
struct Theme;

// The editor's list of lines. Only the lines on screen have a card; cards
// are taken from a small pool and bound to lines as the list scrolls, so
// opening, editing and scrolling cost what the screen shows, not what the
// song holds. The list holds the keyboard focus for its lines (a current
// line moved by the arrow keys, edited by Enter or F2, and the lines chosen
// with Shift and Ctrl for the line commands), takes chords dropped
// on a line, reorders lines dragged by their handle, and scrolls by itself
// while a drag nears its top or bottom edge.
class LineListView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    LineListView(SongDocument &document, LineCommands &commands, SectionCommands &sections,
                 const Theme &theme, QWidget *parent);
    ~LineListView() override;

    void applyTheme(const Theme &theme);
    // Compact rows or roomy cards; the line in work stays in view.
    void setDensity(LineDensity density);
    LineDensity density() const { return m_geometry.metrics().density; }
    // Cards that show a line now.
    int cardCount() const { return int(m_bound.size()); }
    // The card of line `index`, or null when the line is not on screen.
    LyricLineCard *card(int index) const;
    // Scrolls as little as needed to show the whole card of line `index`.
    void scrollToLine(int index);
    int currentLine() const { return m_selection.current(); }
    // Makes `index` the current line, the only one chosen.
    void setCurrentLine(int index);
    // Where a line from the input bar goes: after the current line when it
    // is chosen (a click, an arrow key); -1, at the end, when none is.
    int insertionLine() const;
    // A mark between the lines where that is (while the input bar has the
    // keyboard).
    void setInsertionMarkShown(bool shown);
    // The keyboard's place for a chord on the current line (a character
    // index, the length meaning after the last character), shown while the
    // chord palette has the keyboard; it starts at the line's first
    // character whenever the current line changes.
    void setCharacterCursorShown(bool shown);
    void moveCharacterCursor(int direction);
    qint64 characterCursor() const { return m_characterCursor; }
    // The chord at the character cursor of the current line: one undo step.
    void placeChordAtCursor(const QString &symbol);
    // Marks the line holding the match Find is on (-1: none).
    void setFoundLine(int index);
    // The chosen lines in song order (the current line when none is).
    QList<int> chosenLines() const;
    const LineListGeometry &geometry() const { return m_geometry; }
    SectionHeaders &sectionHeaders() const { return *m_headers; }

signals:
    // The line the keyboard is on, or the one being edited, changed.
    void currentLineChanged(int index);
    // Printable text typed while the list has the keyboard: the start of a
    // new line, for the input bar.
    void typedWords(const QString &text);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // A line's shape (sections, comments, recalls, new pages) from its
    // context menu, by the mouse or the menu key on the current line.
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The bars beside each section's lines.
    void paintEvent(QPaintEvent *event) override;

private:
    // A click or an arrow: Shift chooses from the anchor, Ctrl adds or takes
    // out, neither chooses the line alone.
    void chooseLine(int index, Qt::KeyboardModifiers modifiers);
    void chooseRange(int first, int count);
    void copyChosenLines();
    void removeChosenLines();
    void pasteLines();
    // A blank line before line `at`, made current; `edit` opens it to type.
    void insertLine(int at, bool edit);
    // Alt+arrows, Delete and Enter on the current line's chords; answers
    // whether the key was one of them.
    bool handleChordKey(QKeyEvent *event, int current);
    void editChosenChord(int line);
    // Keeps cards for exactly the lines on screen (and any card that is
    // busy), each bound to its line and placed at its line's top.
    void layoutCards();
    void rebindCards();
    // Back to the pool, hidden unless it is about to be bound again.
    void releaseCard(LyricLineCard *card, bool keepShown = false);
    LyricLineCard *takeCard();
    void updateScrollRange();
    void updateContentWidth();
    void updateEmptyState();
    void updateCurrentMarks();
    void placeInsertionMark();
    void onEditingChanged(LyricLineCard *card);
    void startReorderDrag(LyricLineCard *card);
    void updateDrag(QPoint viewportPoint, bool reorder);
    void clearDragState();
    int scrollTop() const;

    SongDocument &m_document;
    LineCommands &m_commands;
    const Theme *m_theme;
    LineListGeometry m_geometry;
    QList<LyricLineCard *> m_bound;
    std::vector<LyricLineCard *> m_pool;
    SectionHeaders *m_headers;
    QLabel *m_emptyText;
    QWidget *m_dropIndicator;
    QWidget *m_insertionMark;
    bool m_insertionMarkShown = false;
    EdgeAutoScroller *m_autoScroller;
    LineSelection m_selection;
    ChordKeyboard m_chordKeys;
    int m_foundLine = -1;
    bool m_characterCursorShown = false;
    qint64 m_characterCursor = 0;
    int m_characterCursorLine = -1; // the line the cursor was placed on
    bool m_showFocus = false;
    bool m_inLayout = false;
    // The drag over the list: where it last was and what it carries.
    QPoint m_dragPoint;
    bool m_dragActive = false;
    bool m_dragIsReorder = false;
    LyricLineCard *m_hoverCard = nullptr;
};

} // namespace plimsy
