/*
 * Records what a file held at one moment and later tells whether the disk still holds it. A stamp
 * joins the hash and size of the caller's bytes with the identity and time that stat gives for the
 * path. The later check tries stat first and reads and hashes the file only when that does not
 * settle it.
 */
#include "file_stamp.h"

#include "file_access.h"
#include "native_path.h"

#include <QCryptographicHash>
#include <sys/stat.h>

namespace plimsy {

namespace {

struct DiskState
{
    FileIdentity identity;
    qint64 size = 0;
    qint64 modifiedNs = 0;
};

std::optional<DiskState> diskState(const QString &path)
{
    struct stat status
    {
    };
    // A folder, FIFO or device gives no state, so matchesDisk answers false for it before anything
    // is read.
    if (::stat(nativeBytesFromPath(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return DiskState{FileIdentity{status.st_dev, status.st_ino}, qint64(status.st_size),
                     qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

QByteArray hashOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

FileStamp FileStamp::of(const QString &path, QByteArrayView bytes)
{
    FileStamp stamp;
    stamp.m_hash = hashOf(bytes);
    stamp.m_size = bytes.size();
    if (const std::optional<DiskState> state = diskState(path)) {
        stamp.m_identity = state->identity;
        stamp.m_modifiedNs = state->modifiedNs;
        // Written since by someone else: the stamp keeps what we saw, so
        // the next look finds the file changed.
        if (state->size != bytes.size())
            stamp.m_modifiedNs = -1;
    }
    return stamp;
}

std::optional<FileStamp> FileStamp::current(const QString &path)
{
    const FileReadResult read = readWholeFile(path);
    if (!read.ok())
        return std::nullopt;
    return of(path, read.bytes);
}

bool FileStamp::matchesDisk(const QString &path) const
{
    const std::optional<DiskState> state = diskState(path);
    if (!state)
        return false;
    // A file replaced by a rename has another inode, and a touched one another time: both go on to
    // the hash, which decides by content alone.
    if (m_identity && state->identity == *m_identity && state->size == m_size &&
        state->modifiedNs == m_modifiedNs)
        return true;
    const FileReadResult read = readWholeFile(path);
    return read.ok() && read.bytes.size() == m_size && hashOf(read.bytes) == m_hash;
}

} // namespace plimsy
