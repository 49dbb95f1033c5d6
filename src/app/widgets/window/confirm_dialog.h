#pragma once

#include "card_dialog.h"
#include "platform/user_prompts.h"

class QPushButton;

namespace plimsy {

// A modal question on a card: title, one sentence, then "Cancel" and the
// confirming button. Only that button answers yes; Escape, closing the
// window or a click beside the card answers no.
class ConfirmDialog : public CardDialog
{
    Q_OBJECT

public:
    // The left button's own answer, when it is one (not merely "no").
    static constexpr int leftButtonResult = 2;
    // The far-left button's answer (Confirmation::otherLabel).
    static constexpr int otherButtonResult = 3;

    // `content`, when given, goes between the sentence and the buttons;
    // with `leftButtonAnswers`, the left button ends the dialog with
    // leftButtonResult instead of rejecting it.
    ConfirmDialog(const Confirmation &question, QWidget *parent, QWidget *content = nullptr,
                  bool leftButtonAnswers = false);
    static bool ask(const Confirmation &question, QWidget *parent);

    QPushButton *confirmButton() const { return m_confirm; }

private:
    QPushButton *m_confirm = nullptr;
};

} // namespace plimsy
