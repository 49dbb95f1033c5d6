/*
 * Keeps a list of cards and sets their geometry by hand, each one placed from the bottom edge of
 * the card before it. Changes to the list, its width or a card's height all end in placeFrom,
 * which works downwards because topOf reads the geometry already set above. The resulting content
 * height is what sizeHint reports.
 */
#include "card_column.h"

#include <QEvent>

namespace plimsy {

CardColumn::CardColumn(int padding, int gap, QWidget *parent)
    : QWidget(parent), m_padding(padding), m_gap(gap)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int CardColumn::topOf(int index) const
{
    if (index <= 0)
        return m_padding;
    const QWidget *previous = m_cards[index - 1];
    return previous->y() + previous->height() + m_gap;
}

void CardColumn::insert(int index, QWidget *card)
{
    card->setParent(this);
    m_cards.insert(index, card);
    card->show();
    placeFrom(index, true);
}

// The card stays a visible child of the column; the caller has to reparent or delete it.
QWidget *CardColumn::takeAt(int index)
{
    QWidget *card = m_cards.takeAt(index);
    placeFrom(index, true);
    return card;
}

void CardColumn::move(int from, int to)
{
    m_cards.move(from, to);
    // Cards above the lower of the two positions keep their place.
    placeFrom(std::min(from, to), true);
}

int CardColumn::gapCentre(int position) const
{
    if (position <= 0 || m_cards.isEmpty())
        return m_padding / 2;
    const QWidget *above = m_cards[std::min<qsizetype>(position, m_cards.size()) - 1];
    return above->y() + above->height() + m_gap / 2;
}

void CardColumn::placeFrom(int first, bool force)
{
    const int width = std::max(0, this->width() - 2 * m_padding);
    bool moved = force;
    for (qsizetype i = first; i < m_cards.size(); ++i) {
        QWidget *card = m_cards[i];
        const QRect target(m_padding, topOf(int(i)), width, card->sizeHint().height());
        if (card->geometry() == target && !moved)
            break;
        if (card->geometry() != target) {
            card->setGeometry(target);
            moved = true;
        }
    }
    // topOf one past the end includes a gap that is swapped for padding: with padding 10, gap 6
    // and two cards of 40, 102 - 6 + 10 = 106.
    const int height = m_cards.isEmpty() ? 0 : topOf(int(m_cards.size())) - m_gap + m_padding;
    if (height != m_contentHeight) {
        m_contentHeight = height;
        updateGeometry();
    }
}

QSize CardColumn::sizeHint() const
{
    return QSize(200, m_contentHeight);
}

bool CardColumn::event(QEvent *event)
{
    // A card's preferred size may have changed (edit mode shows a counter):
    // find the first card whose height differs and move the ones below.
    if (event->type() == QEvent::LayoutRequest) {
        // One pass from the first difference is enough, since placeFrom sets the later heights
        // too.
        for (qsizetype i = 0; i < m_cards.size(); ++i) {
            if (m_cards[i]->height() != m_cards[i]->sizeHint().height()) {
                placeFrom(int(i), true);
                break;
            }
        }
    }
    return QWidget::event(event);
}

void CardColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFrom(0, true);
}

} // namespace plimsy
