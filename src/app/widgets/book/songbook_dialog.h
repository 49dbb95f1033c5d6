#pragma once

#include "platform/qt_file_dialogs.h"
#include "platform/qt_one_shot_timer.h"
#include "platform/thread_pool_songbook_jobs.h"
#include "songbook_list.h"
#include "songbook_making.h"
#include "widgets/window/card_dialog.h"

#include <QTimer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace plimsy {

class SongbookSongsPanel;

// File → Make Songbook…: the songs (added as files or folders, dragged
// into order or sorted), the book's title, author and options (as the last book
// had them), its page count while it is put together, and the making with a progress bar and
// Cancel. Escape or a click beside the card while the book is made cancels the making; otherwise it
// closes the dialog.
class SongbookDialog : public CardDialog
{
    Q_OBJECT

public:
    SongbookDialog(PreferencesStore &preferences, QWidget *parent);
    ~SongbookDialog() override;

    SongbookList &list() { return m_list; }
    SongbookMaking &making() { return *m_making; }

    void reject() override;

protected:
    QSize cardSize(QSize room) const override;

private:
    QWidget *buildOptions();
    QWidget *buildFooter();
    void refreshState();
    void applyOptions();
    void showMade(const QString &path, int pages, int songs, int problems);
    void showTold(const QString &message, bool problem);

    QtFileDialogs m_dialogs;
    QtTimerFactory m_timers;
    // Declared before the making, so it goes after it: the making cancels
    // its jobs, then the jobs' thread is waited for.
    ThreadPoolSongbookJobs m_jobs;
    SongbookList m_list;
    std::unique_ptr<SongbookMaking> m_making;
    QTimer m_progressPoll;

    QLineEdit *m_title = nullptr;
    QLineEdit *m_author = nullptr;
    SongbookSongsPanel *m_songsPanel = nullptr;
    QCheckBox *m_contents = nullptr;
    QCheckBox *m_indexFirstLines = nullptr;
    QCheckBox *m_indexArtists = nullptr;
    QCheckBox *m_rightPages = nullptr;
    QCheckBox *m_spreads = nullptr;
    QComboBox *m_diagrams = nullptr;
    QComboBox *m_chordNames = nullptr;
    QComboBox *m_part = nullptr;
    QComboBox *m_chordStyle = nullptr;
    QComboBox *m_typeface = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_openBook = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_make = nullptr;
    QString m_madePath;
    QString m_told;
    bool m_toldProblem = false;
};

} // namespace plimsy
