/*
 * Builds a question on a card and turns the chosen button into the dialog's result code. Buttons
 * end it through accept, reject or done, and ask reduces the result to yes or no.
 */
#include "confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimsy {

ConfirmDialog::ConfirmDialog(const Confirmation &question, QWidget *parent, QWidget *content,
                             bool leftButtonAnswers)
    : CardDialog(parent)
{
    setWindowTitle(question.title);
    QWidget *cardWidget = card();
    auto *layout = new QVBoxLayout(cardWidget);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto *title = new QLabel(question.title, cardWidget);
    title->setObjectName(QStringLiteral("dialogTitle"));
    auto *body = new QLabel(question.body, cardWidget);
    body->setObjectName(QStringLiteral("dialogBody"));
    body->setWordWrap(true);
    body->setMinimumWidth(300);
    layout->addWidget(title);
    layout->addWidget(body);
    if (content) {
        // The card takes ownership, so the content is deleted with the dialog.
        content->setParent(cardWidget);
        layout->addWidget(content);
    }

    auto *buttons = new QHBoxLayout;
    if (!question.otherLabel.isEmpty()) {
        auto *other = new QPushButton(question.otherLabel, cardWidget);
        other->setObjectName(QStringLiteral("textButton"));
        buttons->addWidget(other);
        // The codes 2 and 3 stay clear of QDialog's own Rejected (0) and Accepted (1), so a caller
        // of exec can tell the answers apart.
        connect(other, &QPushButton::clicked, this, [this] { done(otherButtonResult); });
    }
    buttons->addStretch();
    auto *cancel = new QPushButton(question.cancelLabel, cardWidget);
    cancel->setObjectName(QStringLiteral("textButton"));
    auto *confirm = m_confirm = new QPushButton(question.confirmLabel, cardWidget);
    confirm->setObjectName(question.confirmIsFilled ? QStringLiteral("filledButton")
                                                    : QStringLiteral("textButton"));
    // Enter presses the confirming button.
    confirm->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    if (leftButtonAnswers)
        connect(cancel, &QPushButton::clicked, this, [this] { done(leftButtonResult); });
    else
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    cardWidget->adjustSize();
    // With a parent the dialog already has its window's size; alone it shrinks to the card, whose
    // size must be settled first.
    if (!parent)
        resize(cardWidget->size());
}

bool ConfirmDialog::ask(const Confirmation &question, QWidget *parent)
{
    ConfirmDialog dialog(question, parent);
    // Anything but Accepted counts as no, the far-left button's answer included, so a question
    // with that button needs exec instead.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace plimsy
