#pragma once

#include "model/chord.h"

#include <QList>
#include <QPoint>
#include <QWidget>

namespace plimsy {

class ChordEditorController;
class LyricTextView;

// The 24-px row of chord chips above a line's text, each chip at the x of
// its character. The row handles the chips' pointer input itself, so chips
// can be rebuilt while one of them is being moved: a tap opens the chord's
// menu ("Remove"), a horizontal drag moves the chord from character to
// character.
class ChordRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 24;

    // Chips are children of `chipLayer` (the whole card), so that a chip on
    // the last character may reach past the row's right edge uncut.
    ChordRow(ChordEditorController &controller, LyricTextView *text, QWidget *chipLayer,
             QWidget *parent);

    void setLine(int lineIndex, const QList<Chord> &chords);
    // Whether the text view shows the saved text (not while editing).
    void setTextOnScreen(bool onScreen) { m_textOnScreen = onScreen; }
    bool isMovingChip() const { return m_moving; }
    int chipCount() const { return int(m_chips.size()); }

    static QFont chipFont();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Chip
    {
        QWidget *widget;
        int listPosition; // in the line's own (sorted) chord list
        qint64 charIndex;
    };
    void placeChips();
    int chipAt(QPoint position) const;
    void showChordMenu(QPoint globalPosition, int listPosition);

    ChordEditorController &m_controller;
    LyricTextView *m_text;
    QWidget *m_chipLayer;
    int m_lineIndex = -1;
    QList<Chord> m_chords;
    QList<Chip> m_chips;
    bool m_textOnScreen = true;

    // Pointer state of a chip being tapped or moved.
    int m_pressedPosition = -1;
    QPoint m_pressPoint;
    bool m_moving = false;
    double m_dragX = 0;
    int m_lastX = 0;
};

} // namespace plimsy
