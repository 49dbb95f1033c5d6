#pragma once

#include "set_list_editing.h"
#include "widgets/window/card_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace plimsy {

class FileDialogs;
class LibraryBrowser;
class LibraryWatch;

// View → Set List…: a gig's songs in order, added from the library beside
// it (dragged, or Enter), from files or from a file manager's drag; moved by dragging or Alt+Up and
// Alt+Down, taken out with Delete; the chosen entry's key, capo, note and time for this gig; songs
// that cannot be read in red with the reason; the total time; New, Open,
// Save, Save As, the list for the floor and the set's book as PDFs, and
// Perform.
class SetListDialog : public CardDialog
{
    Q_OBJECT

public:
    SetListDialog(LibraryWatch &library, FileDialogs &dialogs, QWidget *parent);

    SetListEditing &editing() { return m_editing; }
    QListWidget *list() const { return m_list; }
    QLabel *total() const { return m_total; }
    LibraryBrowser *library() const { return m_library; }

signals:
    // Play the set on stage, its songs found from `base` (the set's file).
    void performRequested(const SetList &set, const QString &base);

protected:
    QSize cardSize(QSize room) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Song files in before `at`; anything else named and left out.
    void addSongs(const QStringList &paths, int at);
    bool takeDrop(QEvent *event);
    void refresh();
    void showEntry();
    int current() const;
    void say(const QString &text, bool problem);
    bool saveAs();
    void printList();
    void makeBook();

    SetListEditing m_editing;
    FileDialogs &m_dialogs;
    LibraryBrowser *m_library;
    bool m_refreshing = false;
    QLineEdit *m_name;
    QLineEdit *m_date;
    QLineEdit *m_venue;
    QListWidget *m_list;
    QComboBox *m_key;
    QSpinBox *m_capo;
    QLineEdit *m_note;
    QLineEdit *m_time;
    QLabel *m_total;
    QLabel *m_status;
};

} // namespace plimsy
