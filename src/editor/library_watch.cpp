/*
 * Runs the library worker on a low-priority thread, one run at a time. update and addFolder only
 * note what is wanted and call startNext, which returns at once while a run is under way. When the
 * worker reports back, finish clears the busy state, renews the watched folders, tells the
 * listeners and calls startNext for whatever was asked meanwhile.
 */
#include "library_watch.h"

#include "library_worker.h"

#include <QFileSystemWatcher>
#include <QThread>
#include <QTimer>

namespace plimsy {

LibraryWatch::LibraryWatch(const QString &indexPath, QObject *parent)
    : QObject(parent), m_indexPath(indexPath), m_cancel(std::make_shared<std::atomic_bool>(false)),
      m_thread(std::make_unique<QThread>()), m_worker(new LibraryWorker(indexPath, m_cancel)),
      m_watcher(std::make_unique<QFileSystemWatcher>()), m_settle(new QTimer(this))
{
    qRegisterMetaType<plimsy::LibraryUpdate>();
    m_thread->setObjectName(QStringLiteral("library"));
    m_worker->moveToThread(m_thread.get());
    // The ending thread still carries out deferred deletes, so the worker is destroyed on the
    // thread it worked on.
    connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &LibraryWorker::finished, this, &LibraryWatch::finish);
    m_settle->setSingleShot(true);
    m_settle->setInterval(400);
    connect(m_settle, &QTimer::timeout, this, &LibraryWatch::update);
    // Starting a running timer begins its wait anew: with 400 ms, changes at 0, 100 and 300 ms
    // give one update at 700 ms.
    const auto changed = [this] { m_settle->start(); };
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, changed);
    m_thread->start(QThread::LowPriority);
}

LibraryWatch::~LibraryWatch()
{
    // A run under way stops at its next file; nothing half-written stays
    // (it is one transaction).
    m_cancel->store(true);
    m_thread->quit();
    // The QThread is destroyed right after this body, which must not happen while it still runs.
    m_thread->wait();
}

void LibraryWatch::setSettleMilliseconds(int milliseconds)
{
    m_settle->setInterval(milliseconds);
}

void LibraryWatch::update()
{
    m_updateWaiting = true;
    startNext();
}

void LibraryWatch::addFolder(const QString &folder)
{
    m_foldersWaiting.append(folder);
    startNext();
}

void LibraryWatch::startNext()
{
    if (m_busy || (!m_updateWaiting && m_foldersWaiting.isEmpty()))
        return;
    // One folder a run, and folders go before a waiting update: two folders and any number of
    // updates asked during a run give three more runs, the update last.
    QStringList folders;
    if (!m_foldersWaiting.isEmpty())
        folders.append(m_foldersWaiting.takeFirst());
    else
        m_updateWaiting = false;
    m_running = folders.value(0);
    m_busy = true;
    emit busyChanged(true);
    // The worker lives on another thread, so the call is queued there and needs its own copy of
    // the folders.
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, folders] { worker->run(folders); });
}

void LibraryWatch::finish(const LibraryUpdate &update, const QStringList &watched)
{
    m_busy = false;
    m_ready = true;
    // Every folder of the library, anew: some may have gone, some come.
    if (!update.cancelled) {
        const QStringList old = m_watcher->directories();
        if (!old.isEmpty())
            m_watcher->removePaths(old);
        if (!watched.isEmpty())
            m_watcher->addPaths(watched);
    }
    // Taken out before the signals, because a listener that calls update or addFolder starts the
    // next run at once and overwrites m_running.
    const QString added = std::exchange(m_running, QString());
    emit busyChanged(false);
    emit updated(update, added);
    startNext();
}

} // namespace plimsy
