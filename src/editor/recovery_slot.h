#pragma once

#include "recovery_folder.h"

#include <memory>
#include <optional>
#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QThreadPool>

namespace plimsy {

// This instance's own recovery file: written after every change that leaves
// work in no file, removed when the work reaches its file or is knowingly
// let go. Writes go to a worker thread (a synced write per keystroke would
// stall typing) and coalesce to the newest; a removal waits its turn behind
// them, so a late write can never bring a removed file back.
class RecoverySlot
{
public:
    explicit RecoverySlot(RecoveryFolder folder);
    // Waits for the last write; lets go of the lock. The file stays when it
    // holds work (the next start offers it).
    ~RecoverySlot();
    RecoverySlot(const RecoverySlot &) = delete;
    RecoverySlot &operator=(const RecoverySlot &) = delete;

    const QString &id() const { return m_id; }
    const RecoveryFolder &folder() const { return m_folder; }
    // False when the folder or the lock could not be made: the work is then
    // not kept anywhere, which the log says once.
    bool isActive() const { return m_lock != nullptr; }

    void write(const QByteArray &songText, const std::optional<QString> &filePath);
    void remove();
    // Waits until every write and removal asked for so far is done.
    void flush();
    // Writes now, on this thread; answers whether the work is on the disk.
    bool writeNow(const QByteArray &songText, const std::optional<QString> &filePath);

private:
    // Hands the worker its next step: bytes to write, or nothing (remove).
    void queue(std::optional<QByteArray> bytes);
    void runPending();
    bool store(const std::optional<QByteArray> &bytes);

    RecoveryFolder m_folder;
    QString m_id;
    std::unique_ptr<RecoveryLock> m_lock;
    QMutex m_mutex;
    // What the worker does next: new bytes, or (empty) removal.
    std::optional<std::optional<QByteArray>> m_pending;
    bool m_workerRunning = false;
    bool m_fileExists = false; // touched by the worker only, and by writeNow
    QThreadPool m_worker;
};

} // namespace plimsy
