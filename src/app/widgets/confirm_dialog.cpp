/*
 * Shows a modal question with a cancel and a confirm button and returns the answer as a bool.
 * ask() is the short way in: it builds the dialog from a Confirmation, runs it and compares the
 * result.
 */
#include "confirm_dialog.h"

#include "rounded_mask.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plimsy {

ConfirmDialog::ConfirmDialog(const Confirmation &question, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(question.title);
    // Without the system's title bar the title is drawn as a label inside the frame; the window
    // title is still set for the system to use.
    setWindowFlag(Qt::FramelessWindowHint);
    RoundedMask::install(this, 16);
    setModal(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("dialogFrame"));
    // A plain widget needs this attribute to paint a background given by a style sheet.
    frame->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(frame);

    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto *title = new QLabel(question.title, frame);
    title->setObjectName(QStringLiteral("dialogTitle"));
    auto *body = new QLabel(question.body, frame);
    body->setObjectName(QStringLiteral("dialogBody"));
    body->setWordWrap(true);
    body->setMinimumWidth(300);
    layout->addWidget(title);
    layout->addWidget(body);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), frame);
    cancel->setObjectName(QStringLiteral("textButton"));
    auto *confirm = new QPushButton(question.confirmLabel, frame);
    confirm->setObjectName(question.confirmIsFilled ? QStringLiteral("filledButton")
                                                    : QStringLiteral("textButton"));
    // Enter confirms as the default button, while Escape rejects, as in any QDialog.
    confirm->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
}

// Blocks in exec() until the user answers. Closing the dialog in another way than by confirming
// gives false.
bool ConfirmDialog::ask(const Confirmation &question, QWidget *parent)
{
    ConfirmDialog dialog(question, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace plimsy
