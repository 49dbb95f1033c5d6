#pragma once

#include <QString>

namespace plimsy {

// A modal question with "Cancel" (or another answer that means no) on the
// left and one confirming button.
struct Confirmation
{
    QString title;
    QString body;
    QString confirmLabel;
    bool confirmIsFilled = false; // the confirming button is drawn emphasised
    QString cancelLabel = QStringLiteral("Cancel");
};

// What the editor shows the user outside its own widgets.
class UserPrompts
{
public:
    virtual ~UserPrompts() = default;
    // The red message at the bottom of the window; returns at once.
    virtual void showError(const QString &message) = 0;
    // The same place, not red: something worth knowing that is no failure.
    virtual void showNote(const QString &message) = 0;
    // True only when the confirming button was pressed; closing the dialog in
    // any other way answers false.
    virtual bool confirm(const Confirmation &question) = 0;
};

} // namespace plimsy
