#pragma once

#include "widgets/window/card_dialog.h"

class QPushButton;

namespace plimsy {

class FileDialogs;
class LibraryBrowser;
class LibraryWatch;

// View → Library: every song of the folders added, searched as you type;
// Enter or a double-click opens the song, Perform (F11) plays it on stage.
class LibraryDialog : public CardDialog
{
    Q_OBJECT

public:
    LibraryDialog(LibraryWatch &watch, FileDialogs &dialogs, QWidget *parent);

    // The song chosen, once the dialog is accepted; whether to perform it
    // rather than open it.
    const QString &chosenPath() const { return m_chosen; }
    bool performChosen() const { return m_perform; }
    LibraryBrowser *browser() const { return m_browser; }

protected:
    QSize cardSize(QSize room) const override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(const QStringList &paths, bool perform);

    LibraryBrowser *m_browser;
    QString m_chosen;
    bool m_perform = false;
};

} // namespace plimsy
