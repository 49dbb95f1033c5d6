#pragma once

#include <QLabel>
#include <QPoint>

namespace plimsy {

// A chord chip on the palette: a drag source whose payload is the symbol as
// plain text. The copy under the pointer hangs from it by its top-left
// corner, so the drop point is the pointer; the chip left behind fades to
// 30 % while the drag lasts.
class PaletteChip : public QLabel
{
    Q_OBJECT

public:
    PaletteChip(const QString &symbol, bool large, QWidget *parent);
    void setSymbol(const QString &symbol);
    QString symbol() const { return text(); }

    // The chip as drawn under the pointer.
    static QPixmap dragImage(const QString &symbol, const QFont &font, qreal devicePixelRatio);

signals:
    void dragStarted(const QString &symbol);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_pressPosition;
    bool m_pressed = false;
};

} // namespace plimsy
