#include "chord_row.h"

#include "lyric_text_view.h"
#include "song_document.h"
#include "text/chords_following_edit.h"
#include "theme/theme.h"
#include "widgets/chords/chord_diagram_tip.h"
#include "widgets/window/icon_factory.h"
#include "widgets/window/rounded_mask.h"

#include <algorithm>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <utility>

namespace plimsy {

namespace {
constexpr int chipSpacing = 2; // between chips that share a character
} // namespace

ChordRow::ChordRow(SongDocument &document, LyricTextView *text, QWidget *chipLayer, QWidget *parent)
    : QWidget(parent), m_document(document), m_text(text), m_chipLayer(chipLayer)
{
    setMouseTracking(true); // a chip's diagram under the pointer
    m_unwrapped.setMetrics(text->metrics());
}

void ChordRow::setChosenChord(int listPosition)
{
    if (m_chosenChord == listPosition)
        return;
    m_chosenChord = listPosition;
    placeChips();
}

void ChordRow::setLine(int lineIndex, const QList<Chord> &chords)
{
    m_lineIndex = lineIndex;
    if (m_editing)
        m_unwrapped.setText(m_text->text(), 0);
    m_chords = chords;
    m_editedIndexes.clear();
    placeChips();
}

void ChordRow::showEditedText(const QString &text)
{
    if (!m_editing)
        return;
    // The chips follow the typing, each on its character, as the line will
    // keep them.
    m_unwrapped.setText(text, 0);
    const QList<Chord> moved = chordsFollowingEdit(m_text->text(), text, m_chords);
    m_editedIndexes.clear();
    for (const Chord &chord : moved)
        m_editedIndexes.append(chord.charIndex);
    placeChips();
}

qint64 ChordRow::shownIndex(qsizetype listPosition) const
{
    if (m_editing && m_editedIndexes.size() == m_chords.size())
        return m_editedIndexes[listPosition];
    return m_chords[listPosition].charIndex;
}

QLabel *ChordRow::pooledChip(qsizetype position)
{
    // The pool grows in order, so a later chip lies above an earlier one
    // (the line's list is sorted: list order is draw order). Chips are made
    // after the card's other children and so lie above them too.
    while (m_pool.size() <= position) {
        auto *chip = new QLabel(m_chipLayer);
        chip->setObjectName(QStringLiteral("lineChordChip"));
        chip->setFont(m_text->metrics().chipFont());
        // No automatic indent: the padding alone spaces the symbol.
        chip->setIndent(0);
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        chip->hide();
        m_pool.append(chip);
        m_poolChosen.append(false);
    }
    return m_pool[position];
}

void ChordRow::setEditMode(bool editing)
{
    m_editing = editing;
    m_editedIndexes.clear();
    if (editing)
        m_unwrapped.setText(m_text->text(), 0);
    placeChips();
}

QWidget *ChordRow::chip(int listPosition) const
{
    for (const Chip &chip : m_chips) {
        if (chip.listPosition == listPosition)
            return chip.widget;
    }
    return nullptr;
}

QPointF ChordRow::chipOrigin(qint64 index) const
{
    if (m_editing)
        return {std::max(0.0, m_unwrapped.placeOf(index).x), 0};
    // The text view is a sibling: both lie on the card.
    return m_text->pointOf(index) + QPointF(m_text->pos() - pos());
}

void ChordRow::placeChips()
{
    // Only the chips in view are widgets: a line of 100,000 chords would
    // otherwise make as many labels, and Qt's painting walks every sibling.
    const bool shown = isVisible() && !m_text->text().isEmpty();
    QRect inView = shown ? visibleRegion().boundingRect() : QRect();
    const int pitch = m_text->metrics().rowPitch();
    inView.adjust(0, -pitch, 0, pitch);
    qsizetype used = 0;
    if (!inView.isEmpty()) {
        const QPoint origin = mapTo(m_chipLayer, QPoint(0, 0));
        // Rows follow the text, so the chords' bands come in order: the
        // first in view is found by halving (all share one band while
        // editing).
        qsizetype first = 0;
        if (!m_editing) {
            first = std::partition_point(m_chords.cbegin(), m_chords.cend(),
                                         [this, &inView](const Chord &chord) {
                                             return chipOrigin(chord.charIndex).y() < inView.top();
                                         }) -
                    m_chords.cbegin();
        }
        // Chords sharing a character, or too close for their chips, stand
        // side by side as the sheet sets their boxes, not one over another.
        // (Only where the line runs left to right: in right-to-left text a
        // later chord stands further left, and keeps its place.)
        double previousY = -1;
        double previousX = 0;
        int previousRight = 0;
        for (qsizetype i = first; i < m_chords.size() && used < maxChipsInView; ++i) {
            QPointF at = chipOrigin(shownIndex(i));
            const double natural = at.x();
            if (used > 0 && at.y() == previousY && natural >= previousX)
                at.setX(std::max(at.x(), double(previousRight - origin.x() + chipSpacing)));
            previousX = natural;
            if (at.y() > inView.bottom())
                break;
            // Over the edit field, a chip whose character is scrolled past
            // the field's edge would point at nothing.
            if (m_editing && at.x() > width())
                continue;
            QLabel *label = pooledChip(used);
            // As shown: the capo shape while shapes are shown.
            const QString text = m_document.shownChord(m_chords[i].symbol);
            if (label->text() != text) {
                label->setText(text);
                // Sized in the style sheet's chip font, not the default one.
                label->ensurePolished();
                label->adjustSize();
            }
            // The chord the keyboard has chosen (Alt+arrows) is outlined.
            const bool chosen = i == m_chosenChord;
            if (m_poolChosen[used] != chosen) {
                m_poolChosen[used] = chosen;
                label->setProperty("chosen", chosen);
                label->style()->unpolish(label);
                label->style()->polish(label);
                label->adjustSize();
            }
            label->move(origin + QPoint(int(std::round(at.x())),
                                        int(at.y()) + m_text->metrics().chipTopInset));
            label->show();
            previousY = at.y();
            previousRight = label->geometry().right() + 1;
            if (m_chips.size() <= used)
                m_chips.append(Chip{label, 0, 0});
            m_chips[used] = Chip{label, int(i), m_chords[i].charIndex};
            ++used;
        }
    }
    m_chips.resize(used);
    for (qsizetype i = used; i < m_pool.size(); ++i)
        m_pool[i]->hide();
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
    placeChips();
}

void ChordRow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    for (QLabel *chip : std::as_const(m_pool))
        chip->hide();
}

int ChordRow::chipAt(QPoint position) const
{
    const QPoint onLayer = mapTo(m_chipLayer, position);
    for (qsizetype i = m_chips.size() - 1; i >= 0; --i) {
        if (m_chips[i].widget->isVisible() && m_chips[i].widget->geometry().contains(onLayer))
            return int(i);
    }
    return -1;
}

qint64 ChordRow::indexForDrag(QPointF point) const
{
    if (m_editing)
        return m_unwrapped.indexAtOrBefore(QPointF(point.x(), 0));
    return m_text->characterAt(point + QPointF(pos() - m_text->pos()));
}

void ChordRow::mousePressEvent(QMouseEvent *event)
{
    const int chip = chipAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || chip < 0) {
        event->ignore();
        return;
    }
    m_pressedPosition = m_chips[chip].listPosition;
    m_pressPoint = event->position().toPoint();
    m_lastPoint = m_pressPoint;
    m_moving = false;
    event->accept();
}

void ChordRow::letGoOfChip()
{
    m_pressedPosition = -1;
    if (std::exchange(m_moving, false))
        m_document.endChordMove();
}

void ChordRow::showHoveredChip(QPoint position)
{
    // The chip under the pointer names its chord for the diagram tip.
    const int chip = position.x() < 0 ? -1 : chipAt(position);
    QString chord;
    QRect place;
    if (chip >= 0 && m_chips[chip].listPosition < m_chords.size()) {
        chord = m_document.playedChord(m_chords[m_chips[chip].listPosition].symbol);
        const QWidget *label = m_chips[chip].widget;
        // The chips sit on a layer of their own, not inside the row.
        place = QRect(mapFromGlobal(label->mapToGlobal(QPoint(0, 0))), label->size());
    }
    setProperty(ChordDiagramTip::chordRectProperty, place);
    if (property(ChordDiagramTip::chordProperty).toString() != chord)
        setProperty(ChordDiagramTip::chordProperty, chord);
}

void ChordRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    showHoveredChip(QPoint(-1, -1));
}

void ChordRow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedPosition < 0) {
        showHoveredChip(event->position().toPoint());
        return;
    }
    if (m_pressedPosition >= m_chords.size()) {
        // The song changed under the pointer (an undo mid-drag): let go.
        letGoOfChip();
        return;
    }
    const QPoint point = event->position().toPoint();
    if (!m_moving) {
        if ((point - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        m_moving = true;
        m_document.beginChordMove();
        // The running point starts where the chip was grabbed, in the
        // middle of the chord's band (so a vertical move of one row's pitch
        // changes the row): the chord goes to the letter under the pointer,
        // wherever on the chip it was taken.
        m_dragPoint =
            QPointF(m_pressPoint.x(), chipOrigin(m_chords[m_pressedPosition].charIndex).y() +
                                          m_text->metrics().chordBandHeight / 2.0);
        m_lastPoint = m_pressPoint;
    }
    // The chip jumps from character to character; the running point is not
    // clamped.
    m_dragPoint += point - m_lastPoint;
    m_lastPoint = point;
    const qint64 index = indexForDrag(m_dragPoint);
    if (index != m_chords[m_pressedPosition].charIndex)
        m_pressedPosition = m_document.moveChord(m_lineIndex, m_pressedPosition, index);
}

void ChordRow::mouseReleaseEvent(QMouseEvent *event)
{
    const int position = m_pressedPosition;
    if (position < 0)
        return;
    if (m_moving) {
        letGoOfChip();
        return;
    }
    m_pressedPosition = -1;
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
    const QAction *chosen = menu.exec(globalPosition);
    if (chosen && chosen->data().toString() == u"delete")
        m_document.removeChord(m_lineIndex, listPosition);
}

} // namespace plimsy
