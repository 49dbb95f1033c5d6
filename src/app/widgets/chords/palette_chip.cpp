/*
 * Implements a chord label that can be dragged with the mouse or placed from the keyboard. A left
 * press arms the drag, and a move far enough from the press starts it, with the symbol as the
 * payload. The symbol and the visible text are kept apart, so what is dragged or placed stays the
 * chord even when the chip reads as a degree.
 */
#include "palette_chip.h"

#include "chord_diagram_tip.h"
#include "theme/theme.h"

#include <QApplication>
#include <QDrag>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace plimsy {

namespace {
QFont chipFont(int pixelSize)
{
    QFont font(Theme::lyricFontFamily);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Bold);
    return font;
}
} // namespace

PaletteChip::PaletteChip(const QString &symbol, bool large, QWidget *parent)
    : QLabel(symbol, parent)
{
    setObjectName(large ? QStringLiteral("paletteChipLarge") : QStringLiteral("paletteChip"));
    setFont(chipFont(large ? 16 : 14));
    setCursor(Qt::OpenHandCursor);
    // A keyboard stop only: a click to drag leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    setAlignment(Qt::AlignCenter);
    setIndent(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSymbol(symbol);
}

// Also resets the visible text, so a differing label must be set again afterwards.
void PaletteChip::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    setText(symbol);
    setAccessibleName(QStringLiteral("Chord %1").arg(symbol));
    // Its diagram shows under the pointer and the keyboard focus.
    setProperty(ChordDiagramTip::chordProperty, symbol);
    adjustSize();
}

// Changes the text and the size alone; the symbol, the accessible name and the chord for the
// diagram stay as setSymbol() left them.
void PaletteChip::setLabel(const QString &label)
{
    if (text() == label)
        return;
    setText(label);
    adjustSize();
}

QPixmap PaletteChip::dragImage(const QString &symbol, const QFont &, qreal devicePixelRatio)
{
    const QFont font = chipFont(16);
    const QFontMetrics metrics(font);
    const QSize chip(metrics.horizontalAdvance(symbol) + 24, metrics.height() + 12);
    const int shadow = 10;
    // The pixmap is sized in device pixels and then given its ratio, so the painting below works
    // in logical units. A 60 by 30 chip at ratio 2 gets (70 by 40) * 2 = 140 by 80 pixels and
    // stays sharp.
    QPixmap pixmap(QSize(chip.width() + shadow, chip.height() + shadow) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette palette = QApplication::palette();
    QColor secondary = palette.color(QPalette::Link); // the theme's secondary colour
    QColor shade = secondary;
    shade.setAlphaF(0.1f);
    painter.setPen(Qt::NoPen);
    // Four faint layers, widest first, overlap into a soft shadow that is densest near the chip.
    // The widest reaches 4 past the right edge and 6 below the bottom, within the margin of 10.
    for (int spread = 4; spread > 0; --spread) {
        painter.setBrush(shade);
        painter.drawRoundedRect(QRectF(2 - spread / 2.0, 2 + spread / 2.0, chip.width() + spread,
                                       chip.height() + spread / 2.0),
                                12, 12);
    }
    painter.setBrush(secondary);
    painter.drawRoundedRect(QRectF(0, 0, chip.width(), chip.height()), 12, 12);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, chip.width(), chip.height()), Qt::AlignCenter, symbol);
    return pixmap;
}

void PaletteChip::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit placeRequested(symbol());
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        emit cursorStepRequested(event->key() == Qt::Key_Left ? -1 : 1);
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void PaletteChip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPosition = event->position().toPoint();
    }
    QLabel::mousePressEvent(event);
}

void PaletteChip::mouseMoveEvent(QMouseEvent *event)
{
    // The button state is checked as well because m_pressed is not cleared on release. The
    // distance is the sum of both axes: 6 across and 4 down count as 10.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressPosition).manhattanLength() <
            QApplication::startDragDistance()) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    // Disarmed before exec(), which blocks until the drop, so that one press starts one drag.
    m_pressed = false;
    // One copy serves the signal, the payload and the image, so they agree even if the symbol
    // changes meanwhile.
    const QString payload = symbol();
    emit dragStarted(payload);
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setText(payload);
    drag->setMimeData(mime);
    drag->setPixmap(dragImage(payload, font(), devicePixelRatioF()));
    drag->setHotSpot(QPoint(0, 0));
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0.3);
    setGraphicsEffect(fade);
    drag->exec(Qt::CopyAction);
    // Removing the effect deletes it, since the widget owns it, and brings back full opacity
    // whether the chord was dropped or the drag cancelled.
    setGraphicsEffect(nullptr);
}

} // namespace plimsy
