/*
 * Puts the editor's messages and questions on screen: messages go to the snack bar, questions to
 * dialogs over the main window. A message is dropped when the window is gone or hidden, while a
 * question is asked in any case. askToSave() is choose() with fixed texts and its three answers
 * renamed.
 */
#include "widget_prompts.h"

#include "text/message_text.h"
#include "widgets/window/confirm_dialog.h"
#include "widgets/window/recovery_dialog.h"
#include "widgets/window/snack_bar.h"

namespace plimsy {

void WidgetPrompts::showError(const QString &message)
{
    // Only while the editor is still on screen. A file's name in it is
    // shown, never obeyed (a bidi override would turn the sentence round).
    if (m_snackBar && m_window && m_window->isVisible())
        m_snackBar->showMessage(escapedForMessage(message));
}

void WidgetPrompts::showNote(const QString &message)
{
    if (m_snackBar && m_window && m_window->isVisible())
        m_snackBar->showMessage(escapedForMessage(message), SnackBar::Kind::Note);
}

bool WidgetPrompts::confirm(const Confirmation &question)
{
    return ConfirmDialog::ask(question, m_window);
}

ChoiceAnswer WidgetPrompts::choose(const Confirmation &question)
{
    ConfirmDialog dialog(question, m_window);
    const int result = dialog.exec();
    if (result == QDialog::Accepted)
        return ChoiceAnswer::Confirm;
    // The third button closes the dialog with a result code of its own. Any other result, such as
    // QDialog::Rejected, counts as Cancel.
    if (result == ConfirmDialog::otherButtonResult)
        return ChoiceAnswer::Other;
    return ChoiceAnswer::Cancel;
}

UnsavedAnswer WidgetPrompts::askToSave(const QString &songName)
{
    const Confirmation question{
        QStringLiteral("Unsaved Changes"),
        QStringLiteral("Save the changes to \u201c%1\u201d first?").arg(songName),
        QStringLiteral("Save"),
        true,
        QStringLiteral("Cancel"),
        QStringLiteral("Don't Save")};
    // The confirm button is "Save" and the extra one "Don't Save", so Other means that the changes
    // are given up.
    switch (choose(question)) {
    case ChoiceAnswer::Confirm:
        return UnsavedAnswer::Save;
    case ChoiceAnswer::Other:
        return UnsavedAnswer::Discard;
    case ChoiceAnswer::Cancel:
        break;
    }
    // Cancel ends here, as would a value the switch does not name, so neither is taken for Save or
    // Discard.
    return UnsavedAnswer::Cancel;
}

RecoveryAnswer WidgetPrompts::askRecovery(const QList<RecoverableSong> &songs)
{
    return RecoveryDialog::ask(songs, m_window);
}

} // namespace plimsy
