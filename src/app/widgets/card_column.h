#pragma once

#include <QList>
#include <QWidget>

namespace plimsy {

// Stacks widgets top to bottom with fixed padding and gaps, positioning them
// itself. A box layout would lay out every one of 500 cards again whenever
// one card's text changed; here a change moves only the cards below it, and
// only when a height actually changed.
class CardColumn : public QWidget
{
    Q_OBJECT

public:
    CardColumn(int padding, int gap, QWidget *parent);

    void insert(int index, QWidget *card);
    QWidget *takeAt(int index);
    void move(int from, int to);
    int count() const { return int(m_cards.size()); }
    QWidget *at(int index) const { return m_cards.value(index); }
    // The y between card `position - 1` and card `position`.
    int gapCentre(int position) const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places cards from `first` on; stops early once a card is already where
    // it belongs with its height unchanged and nothing before it moved.
    void placeFrom(int first, bool force = false);
    int topOf(int index) const;

    QList<QWidget *> m_cards;
    int m_padding;
    int m_gap;
    int m_contentHeight = 0;
};

} // namespace plimsy
