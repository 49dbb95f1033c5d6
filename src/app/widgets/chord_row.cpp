/*
 * Draws a line's chords as labels placed over the x of their characters, and turns mouse input on
 * them into calls to the controller. setLine brings the chords in and reuses labels; placeChips
 * positions them and runs again when the row moves, resizes or is shown. A press stores a list
 * position, which becomes a drag once the pointer has gone far enough sideways and otherwise a tap
 * that opens the menu. beginChordMove and endChordMove enclose the moveChord calls of one drag.
 */
#include "chord_row.h"

#include "chord_editor_controller.h"
#include "icon_factory.h"
#include "lyric_text_view.h"
#include "rounded_mask.h"
#include "theme/theme.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <utility>

namespace plimsy {

QFont ChordRow::chipFont()
{
    QFont font(Theme::lyricFontFamily);
    font.setPixelSize(13);
    font.setWeight(QFont::Bold);
    return font;
}

ChordRow::ChordRow(ChordEditorController &controller, LyricTextView *text, QWidget *chipLayer,
                   QWidget *parent)
    : QWidget(parent), m_controller(controller), m_text(text), m_chipLayer(chipLayer)
{
    setFixedHeight(rowHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ChordRow::setLine(int lineIndex, const QList<Chord> &chords)
{
    m_lineIndex = lineIndex;
    // Equal chords still need placing, because the text under them may have shifted.
    if (chords == m_chords && m_chips.size() == chords.size()) {
        placeChips();
        return;
    }
    m_chords = chords;
    // The line's list is kept sorted, so list positions are draw order too:
    // a later chip covers an earlier one.
    while (m_chips.size() > m_chords.size())
        delete m_chips.takeLast().widget;
    for (qsizetype i = 0; i < m_chords.size(); ++i) {
        if (i == m_chips.size()) {
            auto *chip = new QLabel(m_chipLayer);
            chip->setObjectName(QStringLiteral("lineChordChip"));
            chip->setFont(chipFont());
            // Presses fall through the label to the row, which finds the chip itself with chipAt.
            chip->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Chips are children of the layer, not of the row, so they do not show, hide or move
            // along with it; the event handlers below do that by hand.
            chip->setVisible(isVisible());
            m_chips.append(Chip{chip, 0, 0});
        }
        auto *label = static_cast<QLabel *>(m_chips[i].widget);
        if (label->text() != m_chords[i].symbol) {
            label->setText(m_chords[i].symbol);
            label->adjustSize();
        }
        m_chips[i].listPosition = int(i);
        m_chips[i].charIndex = m_chords[i].charIndex;
        label->raise();
    }
    placeChips();
}

void ChordRow::placeChips()
{
    // Row and text may have different parents, so both are mapped to the layer. With the text at
    // 20 and the character at 57.6, the chip goes to 20 + 58 = 78.
    const int textLeft = m_text->mapTo(m_chipLayer, QPoint(0, 0)).x();
    const int top = mapTo(m_chipLayer, QPoint(0, 0)).y();
    const int width = m_text->width();
    for (const Chip &chip : std::as_const(m_chips)) {
        // Not clipped: a chip on the last character may reach past the edge.
        const double offset =
            std::clamp(m_text->xForIndex(chip.charIndex), 0.0, double(std::max(width, 0)));
        chip.widget->move(textLeft + int(std::round(offset)), top);
        chip.widget->raise();
    }
}

void ChordRow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    placeChips();
}

void ChordRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChips();
}

void ChordRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    for (const Chip &chip : std::as_const(m_chips))
        chip.widget->show();
    placeChips();
}

void ChordRow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    for (const Chip &chip : std::as_const(m_chips))
        chip.widget->hide();
}

int ChordRow::chipAt(QPoint position) const
{
    const QPoint onLayer = mapTo(m_chipLayer, position);
    // Searched from the last chip down, since later ones lie on top; where two overlap, the one
    // the user sees is hit.
    for (qsizetype i = m_chips.size() - 1; i >= 0; --i) {
        if (m_chips[i].widget->geometry().contains(onLayer))
            return int(i);
    }
    return -1;
}

void ChordRow::mousePressEvent(QMouseEvent *event)
{
    const int chip = chipAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || chip < 0) {
        // Ignored so that the press goes on to the parent widget.
        event->ignore();
        return;
    }
    m_pressedPosition = m_chips[chip].listPosition;
    m_pressPoint = event->position().toPoint();
    m_lastX = m_pressPoint.x();
    m_moving = false;
    event->accept();
}

void ChordRow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedPosition < 0)
        return;
    // Checked before m_chords is indexed below.
    if (m_pressedPosition >= m_chords.size()) {
        // The song changed under the pointer (an undo mid-drag): let go.
        m_pressedPosition = -1;
        if (std::exchange(m_moving, false))
            m_controller.endChordMove();
        return;
    }
    const int x = event->position().toPoint().x();
    if (!m_moving) {
        if (std::abs(x - m_pressPoint.x()) < QApplication::startDragDistance())
            return;
        m_moving = true;
        m_controller.beginChordMove();
        // Starts at the character's x, not the pointer's, so grabbing a chip off its left edge
        // does not shift it. With the character at 50, a press at 70 and the pointer now at 82,
        // the result is 62.
        m_dragX = m_text->xForIndex(m_chords[m_pressedPosition].charIndex);
        m_lastX = m_pressPoint.x();
    }
    // The chip jumps from character to character; the running x is not clamped.
    m_dragX += x - m_lastX;
    m_lastX = x;
    const qint64 index =
        m_textOnScreen ? m_text->nearestIndex(m_dragX) : m_text->indexAtOrBefore(m_dragX);
    // The controller is called only when the character changes. The list is sorted, so the chord's
    // position in it may change too, and the returned one is used for the next step.
    if (index != m_chords[m_pressedPosition].charIndex)
        m_pressedPosition = m_controller.moveChord(m_lineIndex, m_pressedPosition, index);
}

void ChordRow::mouseReleaseEvent(QMouseEvent *event)
{
    const int position = m_pressedPosition;
    // Cleared before the controller or the menu runs, so that a mouse move arriving meanwhile
    // finds no chip pressed.
    m_pressedPosition = -1;
    if (position < 0)
        return;
    if (m_moving) {
        m_moving = false;
        m_controller.endChordMove();
        return;
    }
    // The list may have become shorter between press and release.
    if (position < m_chords.size())
        showChordMenu(event->globalPosition().toPoint(), position);
}

void ChordRow::showChordMenu(QPoint globalPosition, int listPosition)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("chordMenu"));
    RoundedMask::install(&menu, 8);
    menu.setMaximumWidth(95);
    const QColor iconColor = palette().color(QPalette::Highlight);
    QAction *remove =
        menu.addAction(IconFactory::icon(QStringLiteral("delete_outline"), iconColor, 15),
                       QStringLiteral("Remove"));
    remove->setData(QStringLiteral("delete"));
    // Waits until the menu closes; the result is null when it is dismissed without a choice.
    const QAction *chosen = menu.exec(globalPosition);
    if (chosen && chosen->data().toString() == u"delete")
        m_controller.removeChord(m_lineIndex, listPosition);
}

} // namespace plimsy
