#pragma once

#include "model/lyric_line.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;

namespace plimsy {

class ChordEditorController;
class ChordRow;
class DropMarker;
class LyricTextView;
class OutsideClickWatcher;
struct Theme;

// One lyric line in the editor: drag handle, number, the lyric text (edited
// in place with its unit counter), and the column-break, edit and remove
// buttons. Every change goes through the controller by the line's index.
class LyricLineCard : public QFrame
{
    Q_OBJECT

public:
    static constexpr int lyricLimit = 70;
    // The payload of a line being reordered by its handle: its list index.
    static inline const QString reorderMimeType = QStringLiteral("application/x-plimsy-line-index");

    LyricLineCard(ChordEditorController &controller, const Theme &theme, QWidget *parent);

    // Shows `line` at `index`. A different line object (undo, open) leaves
    // edit mode, as a card made anew would.
    void bind(const LyricLine &line, int index);
    void setIndex(int index);
    int index() const { return m_index; }
    LineId lineId() const { return m_lineId; }
    bool isEditing() const { return m_editing; }

    void applyTheme(const Theme &theme);
    void setDragOver(bool over);
    ChordRow *chordRow() const { return m_chordRow; }
    LyricTextView *textView() const { return m_textView; }
    // The index a chord dropped at `cardX` (card coordinates) lands on.
    qint64 dropIndexAt(int cardX) const;

signals:
    // The drag handle was pulled: the list starts the reorder drag.
    void reorderDragStarted(LyricLineCard *card);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void refreshContent(const LyricLine &line);
    void startEditing();
    void saveLyrics();
    void setEditing(bool editing);
    void updateCounter();
    void updateButtonIcons();
    void clearDragHover();
    void updateRowVisibility();

    ChordEditorController &m_controller;
    const Theme *m_theme;
    int m_index = -1;
    LineId m_lineId = 0;
    bool m_editing = false;
    bool m_columnBreak = false;
    int m_currentUnits = 0;
    QPoint m_handlePressPosition;

    QLabel *m_handle;
    QLabel *m_number;
    QStackedLayout *m_contentStack;
    ChordRow *m_chordRow;
    LyricTextView *m_textView;
    DropMarker *m_dropMarker;
    QWidget *m_editPage;
    QLineEdit *m_editField;
    QLabel *m_counter;
    QToolButton *m_breakButton;
    QToolButton *m_editButton;
    QToolButton *m_removeButton;
    OutsideClickWatcher *m_outsideClicks;
};

} // namespace plimsy
