#pragma once

#include "platform/user_prompts.h"

#include <QDialog>

namespace plimsy {

// A modal question on a rounded card (radius 16): title, one sentence, then
// "Cancel" and the confirming button. Only that button answers yes; Escape
// or closing the window answers no.
class ConfirmDialog : public QDialog
{
    Q_OBJECT

public:
    ConfirmDialog(const Confirmation &question, QWidget *parent);
    static bool ask(const Confirmation &question, QWidget *parent);
};

} // namespace plimsy
