/*
 * Covers the parent's window with a dimmed picture of it and centres a card on top, which
 * subclasses fill and may size through cardSize. Without a parent there is neither picture nor
 * barrier.
 */
#include "card_dialog.h"

#include <QMouseEvent>
#include <QPainter>

namespace plimsy {

namespace {
constexpr double barrierOpacity = 0.54;
}

CardDialog::CardDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setModal(true);
    if (QWidget *window = parent ? parent->window() : nullptr) {
        // Grabbed before the dialog shows, so the picture does not hold the dialog itself.
        m_behind = window->grab();
        setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    }
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("dialogFrame"));
    m_card->setAttribute(Qt::WA_StyledBackground);
}

QSize CardDialog::cardSize(QSize) const
{
    return m_card->sizeHint().expandedTo(m_card->minimumSizeHint());
}

void CardDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The window's grab in the constructor may get here before the card.
    if (!m_card)
        return;
    const QSize size = cardSize(this->size());
    m_card->setGeometry(
        QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void CardDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_behind.isNull()) {
        painter.drawPixmap(0, 0, m_behind);
        // 255 × 0.54 is 137.7, cut to an alpha of 137.
        painter.fillRect(rect(), QColor(0, 0, 0, int(255 * barrierOpacity)));
    }
}

void CardDialog::mousePressEvent(QMouseEvent *event)
{
    // Presses on the card go on to QDialog; those beside it reject.
    if (!m_card->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

} // namespace plimsy
