#pragma once

#include "book/songbook_builder.h"
#include "platform/file_dialogs.h"
#include "platform/one_shot_timer.h"
#include "platform/preferences_store.h"
#include "platform/songbook_jobs.h"
#include "songbook_list.h"

#include <memory>
#include <optional>
#include <QObject>

namespace plimsy {

// Making a songbook from a list of songs: the book's options (kept for the
// next book), its page count kept up to date in the background as the list
// and the options change, and the making itself (where to save it asked
// first), with its progress, a way to cancel and the problems it met.
class SongbookMaking : public QObject
{
    Q_OBJECT

public:
    // How long the list and the options rest before the pages are counted.
    static constexpr int countDelayMs = 300;

    SongbookMaking(SongbookList &list, SongbookJobs &jobs, TimerFactory &timers,
                   FileDialogs &dialogs, PreferencesStore &preferences, QObject *parent = nullptr);
    ~SongbookMaking() override;

    const SongbookOptions &options() const { return m_options; }
    void setOptions(const SongbookOptions &options);

    // Asks for files, or a folder, and adds what it holds to the list.
    void addFiles();
    void addFolder();

    // The book's pages as it would be made now; none while counting.
    std::optional<int> pageCount() const { return m_pageCount; }
    int songCount() const { return m_songCount; }
    bool isCounting() const { return m_counting != nullptr; }
    bool isMaking() const { return m_making != nullptr; }
    // How far the count or the making is, as a sentence ("Laying out song
    // 12 of 40…") and as done of total.
    struct Progress
    {
        QString text;
        int done = 0;
        int total = 0;
    };
    Progress progress() const;

    // Asks where to save the book, then makes it there.
    void make();
    void cancel();

signals:
    // Counting began or ended, making began or ended.
    void stateChanged();
    // The book was saved at `path` (its problems in the list's entries).
    void made(const QString &path, int pageCount, int songCount, int problemCount);
    // Something for the user: a note, or a failure (`problem`).
    void told(const QString &message, bool problem);

private:
    SongbookJob job(const QString &output) const;
    void scheduleCount();
    void startCount();

    SongbookList &m_list;
    SongbookJobs &m_jobs;
    FileDialogs &m_dialogs;
    PreferencesStore &m_preferences;
    SongbookOptions m_options;
    std::unique_ptr<OneShotTimer> m_countTimer;
    std::shared_ptr<SongbookJobProgress> m_counting;
    std::shared_ptr<SongbookJobProgress> m_making;
    std::optional<int> m_pageCount = 0;
    int m_songCount = 0;
};

} // namespace plimsy
