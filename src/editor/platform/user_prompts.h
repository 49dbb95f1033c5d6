#pragma once

#include <QDateTime>
#include <QList>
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
    // A third answer at the far left ("Don't Save"), when not empty.
    QString otherLabel;
};

// The answer to a question with three buttons: the confirming one, the
// other (far left), or Cancel (also Escape, the window closed).
enum class ChoiceAnswer { Confirm, Other, Cancel };

// What to do with unsaved changes before the song is closed or replaced.
enum class UnsavedAnswer { Save, Discard, Cancel };

// One song that an instance no longer running left unsaved.
struct RecoverableSong
{
    QString title; // empty: untitled
    int lineCount = 0;
    QDateTime savedAt;
    QString fileName; // the song's file, when it had one
};

// The answer to "Restore 2 songs?": restore the chosen ones (all, when the
// user did not choose), discard them all, or not now (Escape, the window
// closed): then they are offered again.
struct RecoveryAnswer
{
    enum class Choice { Restore, Discard, Later };
    Choice choice = Choice::Later;
    QList<int> chosen; // indices into the list asked about, for Restore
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
    // A question with a third answer (`otherLabel`).
    virtual ChoiceAnswer choose(const Confirmation &question) = 0;
    // "Save the changes to NAME first?": Save, Don't Save or Cancel; closing
    // the question in any other way is Cancel.
    virtual UnsavedAnswer askToSave(const QString &songName) = 0;
    // Offers the songs left by instances that ended without saving.
    virtual RecoveryAnswer askRecovery(const QList<RecoverableSong> &songs) = 0;
};

} // namespace plimsy
