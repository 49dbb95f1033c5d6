#pragma once

#include "platform/user_prompts.h"

#include <QDialog>
#include <QPixmap>

class QPushButton;

namespace plimsy {

// A modal question on a rounded card (radius 16): title, one sentence, then
// "Cancel" and the confirming button. Only that button answers yes; Escape,
// closing the window or a click beside the card answers no. The dialog
// covers its window with a dimmed picture of it (a barrier that catches the
// click beside the card; a picture, as translucent windows show black
// without a compositor).
class ConfirmDialog : public QDialog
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

    QWidget *card() const { return m_card; }
    QPushButton *confirmButton() const { return m_confirm; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_card = nullptr;
    QPushButton *m_confirm = nullptr;
    QPixmap m_behind;
};

} // namespace plimsy
