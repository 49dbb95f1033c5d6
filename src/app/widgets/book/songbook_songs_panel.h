#pragma once

#include "songbook_list.h"
#include "songbook_making.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace plimsy {

// The songs of a book being made: a heading with their count, Add Files…,
// Add Folder…, Remove and Sort ▾, and the list in the book's order (a file
// that cannot be read in red with its reason). Songs move by dragging or
// Alt+Up and Alt+Down; Delete removes the chosen ones; files and folders
// dropped from outside are added.
class SongbookSongsPanel : public QWidget
{
    Q_OBJECT

public:
    SongbookSongsPanel(SongbookList &list, SongbookMaking &making, QWidget *parent);

    // While the book is made, the list stays as it is.
    void setBusy(bool busy);

protected:
    // Files and folders dropped on the list from outside join the book.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList();
    void refreshNames();
    QList<int> chosenRows() const;

    SongbookList &m_list;
    QLabel *m_songsHeading = nullptr;
    QListWidget *m_songs = nullptr;
    QPushButton *m_addFiles = nullptr;
    QPushButton *m_addFolder = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_sort = nullptr;
    bool m_busy = false;
};

} // namespace plimsy
