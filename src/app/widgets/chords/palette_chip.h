#pragma once

#include <QLabel>
#include <QPoint>

namespace plimsy {

// A chord chip on the palette: a drag source whose payload is the symbol as
// plain text. The copy under the pointer hangs from it by its top-left
// corner, so the drop point is the pointer; the chip left behind fades to
// 30 % while the drag lasts. From the keyboard, Enter places the chord at
// the current line's character cursor, which Left and Right move.
class PaletteChip : public QLabel
{
    Q_OBJECT

public:
    PaletteChip(const QString &symbol, bool large, QWidget *parent);
    void setSymbol(const QString &symbol);
    QString symbol() const { return m_symbol; }
    // What the chip reads when that is not the symbol it places (a degree,
    // "V7", while the chords are shown as numbers).
    void setLabel(const QString &label);

    // The chip as drawn under the pointer.
    static QPixmap dragImage(const QString &symbol, const QFont &font, qreal devicePixelRatio);

signals:
    void dragStarted(const QString &symbol);
    // Enter or Space: the chord goes to the keyboard's character cursor.
    void placeRequested(const QString &symbol);
    // Left or Right: the character cursor moves (-1 or 1).
    void cursorStepRequested(int direction);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString m_symbol;
    QPoint m_pressPosition;
    bool m_pressed = false;
};

} // namespace plimsy
