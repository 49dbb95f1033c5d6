#pragma once

#include "lyric_rows.h"
#include "model/chord.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class QLabel;

namespace plimsy {

class SongDocument;
class LyricTextView;

// The chord chips of a line, each over its character in the band above the
// character's row. The widget lies over the lyric text and takes the chips'
// pointer input itself, so chips can be rebuilt while one of them is being
// moved: a tap opens the chord's menu ("Remove"), a drag moves the chord from
// character to character (across rows too).
class ChordRow : public QWidget
{
    Q_OBJECT

public:
    // Chips are children of `chipLayer` (the whole card), so that a chip on
    // the last character may reach past the text's right edge uncut.
    ChordRow(SongDocument &document, LyricTextView *text, QWidget *chipLayer, QWidget *parent);

    void setLine(int lineIndex, const QList<Chord> &chords);
    // The chord chosen from the keyboard, outlined (-1: none).
    void setChosenChord(int listPosition);
    // While the line is edited: the text as typed so far, the chips moved
    // along with their characters.
    void showEditedText(const QString &text);
    // While the line is edited its text is not on screen: chips stand in one
    // band over the edit field, at the saved text's unwrapped positions, and
    // those that would fall past the field are hidden.
    void setEditMode(bool editing);
    bool isMovingChip() const { return m_moving; }
    // Chips in view (those scrolled away have no widget).
    int chipCount() const { return int(m_chips.size()); }
    // The chip of the chord at `listPosition` while it is in view, for tests
    // and tours.
    QWidget *chip(int listPosition) const;
    // Puts a chip on every chord in view; call when the row moved in view
    // (the list scrolled a card taller than the view).
    void placeChips();
    // More chips than this would not fit into any view.
    static constexpr qsizetype maxChipsInView = 4000;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Names the chord of the chip at `position` (none: off every chip) for
    // its diagram.
    void showHoveredChip(QPoint position);
    struct Chip
    {
        QWidget *widget;
        int listPosition; // in the line's own (sorted) chord list
        qint64 charIndex;
    };
    // Where the chip of a chord on `index` stands, in this widget's
    // coordinates (x of the character, top of its band).
    QPointF chipOrigin(qint64 index) const;
    qint64 indexForDrag(QPointF point) const;
    int chipAt(QPoint position) const;
    void showChordMenu(QPoint globalPosition, int listPosition);
    void letGoOfChip();

    SongDocument &m_document;
    LyricTextView *m_text;
    QWidget *m_chipLayer;
    int m_lineIndex = -1;
    QList<Chord> m_chords;
    QLabel *pooledChip(qsizetype position);

    QList<Chip> m_chips; // the chips in view, in list order
    QList<QLabel *> m_pool;
    QList<bool> m_poolChosen; // each pooled chip's outline, as its style was told
    bool m_editing = false;
    int m_chosenChord = -1;
    QList<qint64> m_editedIndexes; // where the chips stand in the typed text
    qint64 shownIndex(qsizetype listPosition) const;
    LyricRows m_unwrapped; // the saved text on one row, while editing

    // Pointer state of a chip being tapped or moved.
    int m_pressedPosition = -1;
    QPoint m_pressPoint;
    bool m_moving = false;
    QPointF m_dragPoint;
    QPoint m_lastPoint;
};

} // namespace plimsy
