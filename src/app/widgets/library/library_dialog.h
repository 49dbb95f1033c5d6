#pragma once

#include "library/library_song.h"
#include "widgets/window/card_dialog.h"

#include <memory>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace plimsy {

class FileDialogs;
class LibraryIndex;

// View → Library: every song of the folders added, listed with title,
// artist, key, capo, tempo, time, tags and first line; the search as you
// type (words anywhere, key:G, tag:christmas, title:, artist:); sorted by
// any column; Enter or a double-click chooses the song to open. The index
// is brought up to date from the files as the library opens.
class LibraryDialog : public CardDialog
{
    Q_OBJECT

public:
    LibraryDialog(const QString &indexPath, FileDialogs &dialogs, QWidget *parent);
    ~LibraryDialog() override;

    // The song chosen (Enter, a double-click), once the dialog is accepted.
    const QString &chosenPath() const { return m_chosen; }
    QLineEdit *searchField() const { return m_search; }
    QTableView *table() const { return m_table; }
    QLabel *status() const { return m_status; }
    // Adds a folder (Add Folder… asks the user for it).
    void addFolder(const QString &folder);

protected:
    QSize cardSize(QSize room) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSongs();
    void chooseRow(int row);
    void say(const QString &text, bool problem);

    FileDialogs &m_dialogs;
    std::unique_ptr<LibraryIndex> m_index;
    QList<LibrarySong> m_songs;
    QString m_chosen;
    bool m_userSorted = false;
    QLineEdit *m_search;
    QTableView *m_table;
    QStandardItemModel *m_model;
    QLabel *m_status;
    QPushButton *m_addFolder;
};

} // namespace plimsy
