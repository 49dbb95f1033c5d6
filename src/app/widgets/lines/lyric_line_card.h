#pragma once

#include "line_metrics.h"
#include "model/lyric_line.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

namespace plimsy {

class SongDocument;
class ChordRow;
class DropMarker;
class LyricTextView;
class OutsideClickWatcher;
struct Theme;

// One lyric line in the editor: drag handle, number, the lyric text wrapped
// into rows with the chord chips over their characters (edited in place with
// its unit counter), and the column-break, edit and remove buttons. Every
// change goes through the controller by the line's index. The line list
// keeps only the cards on screen and binds them to lines as it scrolls.
class LyricLineCard : public QFrame
{
    Q_OBJECT

public:
    static constexpr int lyricLimit = 70;
    // The payload of a line being reordered by its handle: its list index.
    static inline const QString reorderMimeType = QStringLiteral("application/x-plimsy-line-index");

    LyricLineCard(SongDocument &document, const Theme &theme, const LineMetrics &metrics,
                  QWidget *parent);

    // Shows `line` at `index`. A different line object (undo, open, or the
    // card taken for another line) leaves edit mode without saving.
    void bind(const LyricLine &line, int index);
    void setIndex(int index);
    int index() const { return m_index; }
    LineId lineId() const { return m_lineId; }
    bool isEditing() const { return m_editing; }
    // Busy with the pointer or the keyboard: the list must keep this card.
    bool isBusy() const;

    void startEditing();
    // Leaves edit mode and keeps the saved text (Escape).
    void cancelEditing();
    // Stores the field's text, if editing (any way of leaving but Escape).
    void commitEditing() { saveLyrics(); }

    void applyTheme(const Theme &theme);
    // The keyboard's current line while the list has the focus.
    void setCurrent(bool current);
    // One of several lines chosen for a line command.
    void setChosen(bool chosen);
    // The line holds the match Find is on.
    void setFound(bool found);
    // A chord is dragged over the card at `cardPoint`: highlight and marker.
    void showChordHover(QPoint cardPoint);
    void clearChordHover();
    // The keyboard's character cursor for placing a chord: the marker at
    // `index` (the length: after the last character), or hidden.
    void showCharacterCursor(qint64 index);
    void hideCharacterCursor();
    // The character after or before `index` (clusters whole, within 0 and
    // the length).
    qint64 stepCharacter(qint64 index, int direction) const;
    // The index a chord dropped at `cardPoint` (card coordinates) lands on.
    qint64 dropIndexAt(QPoint cardPoint) const;

    ChordRow *chordRow() const { return m_chordRow; }
    LyricTextView *textView() const { return m_textView; }
    QLineEdit *editField() const { return m_editField; }

signals:
    // The drag handle was pulled: the list starts the reorder drag.
    void reorderDragStarted(LyricLineCard *card);
    // Edit mode began or ended: the card's height changed.
    void editingChanged(LyricLineCard *card);
    // The user left the edit by the keyboard (Enter, Escape): the list
    // takes the focus back.
    void keyboardEditFinished(LyricLineCard *card);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // The list scrolls by moving cards: a card taller than the view shows
    // other chips.
    void moveEvent(QMoveEvent *event) override;

public:
    // The tag's words for a line: its section's label or kind, what kind
    // of line it is, a page break; empty for a plain line.
    static QString tagFor(const LyricLine &line);

private:
    void placeMarker(qint64 index);
    void refreshContent(const LyricLine &line);
    void saveLyrics();
    void setEditing(bool editing);
    void placeParts();
    void updateCounter();
    // The edit would take the line past the width limit.
    bool isTooLong() const;
    void updateButtonIcons();
    void setFlag(const char *name, bool value);
    void updateToolsShown();

    SongDocument &m_document;
    const Theme *m_theme;
    const LineMetrics &m_metrics;
    int m_index = -1;
    LineId m_lineId = 0;
    bool m_editing = false;
    bool m_hovered = false;
    // The marks the list sets, kept here too: asking the style's dynamic
    // properties is slow, and the list sets them on every layout.
    bool m_current = false;
    bool m_chosen = false;
    bool m_found = false;
    bool m_columnBreak = false;
    int m_currentUnits = -1;
    QPoint m_handlePressPosition;

    QLabel *m_handle;
    QLabel *m_number;
    // What the line is in the song's shape ("Verse 2", "Comment", "New
    // page"), at the right of its chord band.
    QLabel *m_tag;
    ChordRow *m_chordRow;
    LyricTextView *m_textView;
    DropMarker *m_dropMarker;
    QLineEdit *m_editField;
    int m_savedUnits = 0; // the width of the line as it was when editing began
    QLabel *m_counter;
    QToolButton *m_breakButton;
    QToolButton *m_editButton;
    QToolButton *m_removeButton;
    OutsideClickWatcher *m_outsideClicks;
};

} // namespace plimsy
