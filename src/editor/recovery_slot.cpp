/*
 * Takes recovery writes off the calling thread while keeping them in order. write() and remove()
 * leave their request in one pending place, where a newer request replaces one not yet begun; a
 * single worker thread empties it in runPending() and carries it out in store(). The mutex guards
 * the pending request and the running flag. writeNow() and the destructor call flush() first, so
 * the worker is idle when they touch the files.
 */
#include "recovery_slot.h"

#include "editor_log.h"
#include "io/file_access.h"

#include <QFile>
#include <QMutexLocker>

namespace plimsy {

RecoverySlot::RecoverySlot(RecoveryFolder folder) : m_folder(std::move(folder))
{
    m_worker.setMaxThreadCount(1);
    // A new id on each try gets past one that is already locked; after four failures the slot
    // stays inactive and its requests are dropped.
    for (int attempt = 0; attempt < 4 && !m_lock; ++attempt) {
        m_id = RecoveryFolder::newId();
        m_lock = m_folder.tryLock(m_id);
    }
    if (!m_lock)
        qCWarning(lcChordEditor).noquote()
            << "[ChordEditor] No recovery file can be kept in" << m_folder.path();
}

RecoverySlot::~RecoverySlot()
{
    flush();
    if (!m_lock)
        return;
    // With no work left, the lock file goes too; with work, it stays for
    // the next start to find unlocked.
    if (!QFile::exists(m_folder.songFilePath(m_id)))
        QFile::remove(m_folder.lockFilePath(m_id));
}

void RecoverySlot::write(const QByteArray &songText, const std::optional<QString> &filePath)
{
    if (!m_lock)
        return;
    queue(RecoveryFolder::recoveryText(songText, filePath));
}

void RecoverySlot::remove()
{
    if (!m_lock)
        return;
    queue(std::nullopt);
}

void RecoverySlot::queue(std::optional<QByteArray> bytes)
{
    const QMutexLocker locker(&m_mutex);
    m_pending = std::move(bytes);
    if (!m_workerRunning) {
        m_workerRunning = true;
        m_worker.start([this] { runPending(); });
    }
}

void RecoverySlot::flush()
{
    m_worker.waitForDone();
}

bool RecoverySlot::writeNow(const QByteArray &songText, const std::optional<QString> &filePath)
{
    if (!m_lock)
        return false;
    flush();
    return store(RecoveryFolder::recoveryText(songText, filePath));
}

void RecoverySlot::runPending()
{
    for (;;) {
        std::optional<QByteArray> next;
        {
            const QMutexLocker locker(&m_mutex);
            if (!m_pending) {
                // The flag falls under the same lock that found nothing pending, so a queue() call
                // right after it starts a new run and no request is left waiting.
                m_workerRunning = false;
                return;
            }
            next = std::move(*m_pending);
            m_pending.reset();
        }
        // The mutex is free again by now, so queue() does not wait for the disk.
        store(next);
    }
}

bool RecoverySlot::store(const std::optional<QByteArray> &bytes)
{
    const QString path = m_folder.songFilePath(m_id);
    if (!bytes) {
        if (m_fileExists && !QFile::remove(path) && QFile::exists(path))
            qCWarning(lcChordEditor).noquote() << "[ChordEditor] Cannot remove" << path;
        m_fileExists = false;
        return true;
    }
    const QString error = writeOwnFileAtomically(path, *bytes);
    if (!error.isEmpty()) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] Recovery file not written:" << error;
        return false;
    }
    m_fileExists = true;
    return true;
}

} // namespace plimsy
