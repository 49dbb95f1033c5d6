#pragma once

#include "library/library_index.h"

#include <atomic>
#include <memory>
#include <QObject>
#include <QStringList>

class QFileSystemWatcher;
class QThread;
class QTimer;

namespace plimsy {

class LibraryWorker;

// Keeps the library's index in step with the song files while the app
// runs: brought up to date when asked (at start, when the library opens)
// and whenever a file in the library's folders is added, replaced, moved
// or removed. The work runs on a thread of its own; one run at a time,
// and asks made during a run are gathered into one more.
class LibraryWatch : public QObject
{
    Q_OBJECT

public:
    explicit LibraryWatch(const QString &indexPath, QObject *parent = nullptr);
    ~LibraryWatch() override;

    const QString &indexPath() const { return m_indexPath; }
    // A run has finished since the watch began: the index file is there,
    // checked (or made anew), and may be read.
    bool isReady() const { return m_ready; }
    bool isBusy() const { return m_busy; }
    // How long after a change on disk the index follows (a save by many
    // files settles first).
    void setSettleMilliseconds(int milliseconds);

    void update();
    void addFolder(const QString &folder);

signals:
    void busyChanged(bool busy);
    // A run finished; `added` is the folder it added, if it added one.
    void updated(const plimsy::LibraryUpdate &update, const QString &added);

private:
    void startNext();
    void finish(const LibraryUpdate &update, const QStringList &watched);

    QString m_indexPath;
    std::shared_ptr<std::atomic_bool> m_cancel;
    std::unique_ptr<QThread> m_thread;
    LibraryWorker *m_worker; // lives on m_thread, deleted when it ends
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    QTimer *m_settle;
    bool m_ready = false;
    bool m_busy = false;
    bool m_updateWaiting = false;
    QStringList m_foldersWaiting;
    QString m_running;
};

} // namespace plimsy
