/*
 * Keeps one card per lyric line, in step with the controller's song, and lets the user drag cards
 * into a new order. m_cards and the column in m_content hold the same cards in the same order, so
 * every insertion, removal or move is made in both and the cards behind it are renumbered. A drop
 * does not move cards itself: it asks the controller, whose lineMoved signal leads back to
 * moveCard().
 */
#include "line_list_view.h"

#include "card_column.h"
#include "chord_editor_controller.h"
#include "lyric_line_card.h"
#include "theme/theme.h"

#include <algorithm>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>

namespace plimsy {

namespace {
constexpr int cardGap = 8;
constexpr int listPadding = 16;
} // namespace

// The controller and the theme are kept by reference and pointer, so both must outlive the view.
LineListView::LineListView(ChordEditorController &controller, const Theme &theme, QWidget *parent)
    : QScrollArea(parent), m_controller(controller), m_theme(&theme)
{
    setObjectName(QStringLiteral("lineArea"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptDrops(true);

    // Needs no parent here: setWidget() takes ownership.
    m_content = new CardColumn(listPadding, cardGap, nullptr);
    m_content->setObjectName(QStringLiteral("lineAreaContent"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    setWidget(m_content);

    // A child of the viewport and not of the scrolled content, so it stays centred in the visible
    // area. Mouse events pass through it.
    m_emptyText = new QLabel(QStringLiteral("Write your first line!"), viewport());
    m_emptyText->setObjectName(QStringLiteral("emptyLinesText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Lies on the content without being one of its cards, so it scrolls along with them and is
    // placed by hand in showDropIndicator().
    m_dropIndicator = new QWidget(m_content);
    m_dropIndicator->setObjectName(QStringLiteral("primarySeparator"));
    m_dropIndicator->setAttribute(Qt::WA_StyledBackground);
    m_dropIndicator->setFixedHeight(2);
    m_dropIndicator->hide();

    connect(&m_controller, &ChordEditorController::songReplaced, this, &LineListView::rebindAll);
    connect(&m_controller, &ChordEditorController::chordsChanged, this, &LineListView::rebindAll);
    connect(&m_controller, &ChordEditorController::linesInserted, this, &LineListView::insertCards);
    connect(&m_controller, &ChordEditorController::lineRemoved, this, &LineListView::removeCard);
    connect(&m_controller, &ChordEditorController::lineMoved, this, &LineListView::moveCard);
    connect(&m_controller, &ChordEditorController::lineChanged, this, [this](int index) {
        // value() gives null for an index without a card, and the change is then passed over.
        if (LyricLineCard *card = m_cards.value(index))
            card->bind(m_controller.song().lines[index], index);
    });
    rebindAll();
}

LyricLineCard *LineListView::createCard()
{
    auto *card = new LyricLineCard(m_controller, *m_theme, m_content);
    connect(card, &LyricLineCard::reorderDragStarted, this, &LineListView::startReorderDrag);
    return card;
}

void LineListView::rebindAll()
{
    const QList<LyricLine> &lines = m_controller.song().lines;
    // Surplus cards go from the end. After takeLast() the new size is the index the card had: of 5
    // cards the last is taken, and 4 is its place in the column.
    while (m_cards.size() > lines.size()) {
        LyricLineCard *card = m_cards.takeLast();
        m_content->takeAt(int(m_cards.size()));
        card->hide();
        card->deleteLater();
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The loop reaches this just when cards run out, so the list grows by one at its end and
        // m_cards[i] below exists.
        if (i == m_cards.size()) {
            m_cards.append(createCard());
            m_cards.last()->bind(lines[i], int(i));
            m_content->insert(int(i), m_cards.last());
        }
        m_cards[i]->bind(lines[i], int(i));
    }
    updateEmptyState();
}

// The lines must already be in the song when this runs, as their text is read from there. With
// first 2 and count 3, cards 2, 3 and 4 are made, and the old ones are renumbered from 5 on.
void LineListView::insertCards(int first, int count)
{
    const QList<LyricLine> &lines = m_controller.song().lines;
    for (int i = first; i < first + count; ++i) {
        LyricLineCard *card = createCard();
        card->bind(lines[i], i);
        m_cards.insert(i, card);
        m_content->insert(i, card);
    }
    renumberFrom(first + count);
    updateEmptyState();
    // The scroll is queued because the bar's maximum may not take in the new cards until the
    // layout has been brought up to date.
    if (first + count == lines.size()) {
        // A line added at the end comes into view.
        QMetaObject::invokeMethod(
            this, [this] { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); },
            Qt::QueuedConnection);
    }
}

void LineListView::removeCard(int index)
{
    LyricLineCard *card = m_cards.takeAt(index);
    m_content->takeAt(index);
    // Deletion waits for the event loop, so the card is hidden now to vanish at once.
    card->hide();
    card->deleteLater(); // the remove button's own click may still be running
    renumberFrom(index);
    updateEmptyState();
}

void LineListView::moveCard(int from, int to)
{
    m_cards.move(from, to);
    m_content->move(from, to);
    // Cards before the lower of the two places keep their index. A move from 5 to 2 renumbers from
    // 2.
    renumberFrom(std::min(from, to));
}

void LineListView::renumberFrom(int first)
{
    for (qsizetype i = first; i < m_cards.size(); ++i)
        m_cards[i]->setIndex(int(i));
}

void LineListView::updateEmptyState()
{
    const bool empty = m_cards.isEmpty();
    m_emptyText->setVisible(empty);
    if (empty) {
        // No layout manages this label, so it is fitted to the viewport here, and again from
        // resizeEvent() when the size changes.
        m_emptyText->setGeometry(viewport()->rect());
        m_emptyText->raise();
    }
}

void LineListView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateEmptyState();
}

void LineListView::applyTheme(const Theme &theme)
{
    // Cards made later by createCard() take their theme from this pointer, so it changes along
    // with the existing cards.
    m_theme = &theme;
    for (LyricLineCard *card : std::as_const(m_cards))
        card->applyTheme(theme);
}

void LineListView::startReorderDrag(LyricLineCard *card)
{
    auto *drag = new QDrag(card);
    auto *mime = new QMimeData;
    // The payload is the card's index as decimal text, which dropEvent() parses back.
    mime->setData(LyricLineCard::reorderMimeType, QByteArray::number(card->index()));
    drag->setMimeData(mime);
    // The dragged line is drawn as the card itself.
    const QPixmap image = card->grab();
    drag->setPixmap(image);
    // The image is measured in device pixels and the hot spot is not: 120 pixels at a ratio of 2
    // are 60 high, and 120 / 4 = 30 is the middle.
    drag->setHotSpot(QPoint(24, image.height() / (2 * image.devicePixelRatio())));
    // Blocks until the drag ends, so a drop on this list has been handled by the time it returns.
    // The indicator is hidden afterwards for drags that end in some other way too.
    drag->exec(Qt::MoveAction);
    m_dropIndicator->hide();
}

// Counts the cards whose centre lies at or above the pointer, in content coordinates. With centres
// at 35, 83 and 131, a pointer at 30 in a view scrolled by 60 stands at 90 and gives 2, the gap
// before the third card.
int LineListView::dropPosition(int viewportY) const
{
    const int y = viewportY + verticalScrollBar()->value();
    // Cards are in order from top to bottom: a binary search keeps drag
    // moves cheap on long songs.
    const auto it = std::lower_bound(m_cards.cbegin(), m_cards.cend(), y,
                                     [](const LyricLineCard *card, int value) {
                                         return card->geometry().center().y() <= value;
                                     });
    return int(it - m_cards.cbegin());
}

void LineListView::showDropIndicator(int position)
{
    const int y = m_content->gapCentre(position);
    // One pixel above the gap's centre, which centres the bar of height 2 on it.
    m_dropIndicator->setGeometry(listPadding, y - 1, m_content->width() - 2 * listPadding, 2);
    m_dropIndicator->show();
    m_dropIndicator->raise();
}

void LineListView::dragEnterEvent(QDragEnterEvent *event)
{
    // Other drags are left unaccepted.
    if (event->mimeData()->hasFormat(LyricLineCard::reorderMimeType))
        event->acceptProposedAction();
}

void LineListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(LyricLineCard::reorderMimeType))
        return;
    event->acceptProposedAction();
    showDropIndicator(dropPosition(event->position().toPoint().y()));
}

void LineListView::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropIndicator->hide();
}

void LineListView::dropEvent(QDropEvent *event)
{
    m_dropIndicator->hide();
    if (!event->mimeData()->hasFormat(LyricLineCard::reorderMimeType))
        return;
    bool ok = false;
    const int from = event->mimeData()->data(LyricLineCard::reorderMimeType).toInt(&ok);
    // Data that is not a number is dropped without a move.
    if (!ok)
        return;
    event->acceptProposedAction();
    const int to = dropPosition(event->position().toPoint().y());
    if (to != from && to != from + 1)
        m_controller.moveLine(from, to);
}

} // namespace plimsy
