/*
 * Declares the prompts the editor uses to speak to the user, on top of a window and a snack bar
 * that it points to but does not own.
 */
#pragma once

#include "platform/user_prompts.h"

#include <QPointer>

class QWidget;

namespace plimsy {

class SnackBar;

// Errors as the red snack bar, questions as the rounded confirmation dialog.
class WidgetPrompts : public UserPrompts
{
public:
    WidgetPrompts(QWidget *window, SnackBar *snackBar) : m_window(window), m_snackBar(snackBar) {}

    void showError(const QString &message) override;
    void showNote(const QString &message) override;
    bool confirm(const Confirmation &question) override;
    ChoiceAnswer choose(const Confirmation &question) override;
    UnsavedAnswer askToSave(const QString &songName) override;
    RecoveryAnswer askRecovery(const QList<RecoverableSong> &songs) override;

private:
    // A QPointer turns null when its widget is destroyed, so a late message finds null and not a
    // dead widget.
    QPointer<QWidget> m_window;
    QPointer<SnackBar> m_snackBar;
};

} // namespace plimsy
