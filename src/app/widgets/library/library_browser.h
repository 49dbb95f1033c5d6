#pragma once

#include "library/library_index.h"
#include "library/library_song.h"

#include <memory>
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace plimsy {

class FileDialogs;
class LibrarySongModel;
class LibraryWatch;

// The library's songs, as the library dialog and the set list show them:
// the search as you type (words anywhere, key:G, tag:christmas, title:,
// artist:), a list of title, artist, key, capo, tempo, time, tags and first
// line sorted by any column, Add Folder…, and a line that says what the
// library is doing. Rows are dragged out as files. Follows the index as
// the watch brings it up to date.
class LibraryBrowser : public QWidget
{
    Q_OBJECT

public:
    LibraryBrowser(LibraryWatch &watch, FileDialogs &dialogs, QWidget *parent);
    ~LibraryBrowser() override;

    QLineEdit *searchField() const { return m_search; }
    QTableView *table() const { return m_table; }
    QLabel *status() const { return m_status; }
    // The songs chosen in the list, in its order (the current one when
    // none is).
    QStringList chosenPaths() const;
    void addFolder(const QString &folder);
    // Columns past the title and artist shown or not (a narrow pane).
    void showDetails(bool shown);

signals:
    // Enter or a double-click on the list.
    void songsChosen(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followUpdate(const LibraryUpdate &update, const QString &added);
    void showSongs();
    void tellCount();
    void say(const QString &text, bool problem);

    LibraryWatch &m_watch;
    FileDialogs &m_dialogs;
    std::unique_ptr<LibraryIndex> m_index;
    QList<LibrarySong> m_songs;
    bool m_userSorted = false;
    bool m_problemShown = false;
    QLineEdit *m_search;
    QTableView *m_table;
    LibrarySongModel *m_model;
    QLabel *m_status;
    QPushButton *m_addFolder;
};

} // namespace plimsy
