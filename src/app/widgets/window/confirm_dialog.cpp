#include "confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimsy {

namespace {
constexpr double barrierOpacity = 0.54;
}

ConfirmDialog::ConfirmDialog(const Confirmation &question, QWidget *parent, QWidget *content,
                             bool leftButtonAnswers)
    : QDialog(parent)
{
    setWindowTitle(question.title);
    setWindowFlag(Qt::FramelessWindowHint);
    setModal(true);
    if (QWidget *window = parent ? parent->window() : nullptr) {
        m_behind = window->grab();
        setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    }

    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("dialogFrame"));
    m_card->setAttribute(Qt::WA_StyledBackground);

    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto *title = new QLabel(question.title, m_card);
    title->setObjectName(QStringLiteral("dialogTitle"));
    auto *body = new QLabel(question.body, m_card);
    body->setObjectName(QStringLiteral("dialogBody"));
    body->setWordWrap(true);
    body->setMinimumWidth(300);
    layout->addWidget(title);
    layout->addWidget(body);
    if (content) {
        content->setParent(m_card);
        layout->addWidget(content);
    }

    auto *buttons = new QHBoxLayout;
    if (!question.otherLabel.isEmpty()) {
        auto *other = new QPushButton(question.otherLabel, m_card);
        other->setObjectName(QStringLiteral("textButton"));
        buttons->addWidget(other);
        connect(other, &QPushButton::clicked, this, [this] { done(otherButtonResult); });
    }
    buttons->addStretch();
    auto *cancel = new QPushButton(question.cancelLabel, m_card);
    cancel->setObjectName(QStringLiteral("textButton"));
    auto *confirm = m_confirm = new QPushButton(question.confirmLabel, m_card);
    confirm->setObjectName(question.confirmIsFilled ? QStringLiteral("filledButton")
                                                    : QStringLiteral("textButton"));
    confirm->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    if (leftButtonAnswers)
        connect(cancel, &QPushButton::clicked, this, [this] { done(leftButtonResult); });
    else
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    m_card->adjustSize();
    if (m_behind.isNull())
        resize(m_card->size());
}

bool ConfirmDialog::ask(const Confirmation &question, QWidget *parent)
{
    ConfirmDialog dialog(question, parent);
    return dialog.exec() == QDialog::Accepted;
}

void ConfirmDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The window's grab in the constructor may get here before the card.
    if (!m_card)
        return;
    const QSize size = m_card->sizeHint().expandedTo(m_card->minimumSizeHint());
    m_card->setGeometry(
        QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

void ConfirmDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_behind.isNull()) {
        painter.drawPixmap(0, 0, m_behind);
        painter.fillRect(rect(), QColor(0, 0, 0, int(255 * barrierOpacity)));
    }
}

void ConfirmDialog::mousePressEvent(QMouseEvent *event)
{
    if (!m_card->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

} // namespace plimsy
