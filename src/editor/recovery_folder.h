#pragma once

#include "io/posix_descriptor.h"
#include "model/song.h"

#include <memory>
#include <optional>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace plimsy {

// A lock on one recovery file, held as long as this object lives: by the
// running instance whose work it is, or by the instance that is offering or
// restoring it. The kernel lets go when a process dies, which is what tells
// a dead instance's work from a live one's.
class RecoveryLock
{
public:
    explicit RecoveryLock(int fd) : m_file(fd) {}

private:
    PosixDescriptor m_file;
};

// Unsaved work that an instance no longer running left behind, claimed by
// this instance (its lock held) so that no other one offers it meanwhile.
struct OrphanedSong
{
    QString id;
    Song song;
    std::optional<QString> filePath;
    QDateTime savedAt;
    std::shared_ptr<RecoveryLock> lock;
};

// The folder of recovery files, one per running instance with unsaved work:
// ID.plxr (a line naming the song's file, then the song's own text) and
// ID.lock, locked by its instance. Every file here is the app's own: links
// are never followed.
class RecoveryFolder
{
public:
    explicit RecoveryFolder(QString path);
    // Under the user's data folder.
    static QString defaultPath();
    static QString newId();

    const QString &path() const { return m_path; }
    QString songFilePath(const QString &id) const;
    QString lockFilePath(const QString &id) const;

    // Locks `id` when no one else holds it (making the folder and the lock
    // file if needed); nothing when it is held or cannot be made.
    std::unique_ptr<RecoveryLock> tryLock(const QString &id) const;

    // The recovery file's bytes for a song text and its file.
    static QByteArray recoveryText(const QByteArray &songText,
                                   const std::optional<QString> &filePath);
    // Reads one recovery file; nothing when it is missing or unreadable.
    std::optional<OrphanedSong> read(const QString &id) const;

    // The work of every instance that is no longer running, newest first,
    // each claimed. Lock files with no work beside them are tidied away.
    std::vector<OrphanedSong> claimOrphans(const QString &ownId) const;
    // One of them by its id (a window opened to restore it).
    std::optional<OrphanedSong> claimOrphan(const QString &id) const;
    // Removes a claimed orphan's files (restored elsewhere, or discarded).
    void remove(const OrphanedSong &orphan) const;
    void removeFiles(const QString &id) const;

private:
    QString m_path;
};

} // namespace plimsy
