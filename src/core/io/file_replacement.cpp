#include "file_access.h"
#include "file_kind_reason.h"
#include "native_path.h"
#include "posix_descriptor.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <QRandomGenerator>
#include <sys/file.h>
#include <sys/stat.h>

namespace plimsy {

namespace {

// A leftover temporary younger than this may belong to a write still going
// on (another window, another program of ours): it is left alone.
constexpr time_t leftoverAgeSeconds = 60;

bool writeAllAt(int fd, const char *data, qsizetype size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size_t(size), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        size -= written;
        offset += written;
    }
    return true;
}

// The whole new content at the start of the file, the rest cut off, then
// flushed to the disk.
bool overwrite(int fd, QByteArrayView bytes)
{
    return writeAllAt(fd, bytes.data(), bytes.size(), 0) && ::ftruncate(fd, bytes.size()) == 0 &&
           ::fsync(fd) == 0;
}

// Room a temporary's name needs beyond the file's own: "." before it,
// ".plimsy-", thirteen random characters and ".backup" after it.
constexpr qsizetype temporaryNameExtra = 1 + 8 + 13 + 7;

// A name as long as the system allows (255 bytes) must still get a
// temporary: it is the temporary's copy of the name that is cut, never the
// target's (at a whole UTF-8 character, so listings stay readable).
QByteArray temporaryPrefix(const QByteArray &fileName)
{
    constexpr qsizetype budget = NAME_MAX - temporaryNameExtra;
    QByteArray name = fileName;
    if (name.size() > budget) {
        qsizetype cut = budget;
        while (cut > 0 && (quint8(name.at(cut)) & 0xC0) == 0x80)
            --cut;
        name.truncate(cut);
    }
    return "." + name + ".plimsy-";
}

void syncFolder(const QByteArray &folder)
{
    const PosixDescriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.isOpen())
        ::fsync(directory.get());
}

// Temporary files of earlier writes to the same file that were killed
// before their rename: they carry our prefix, so they are ours to remove,
// but only once they are a minute old and nobody holds them (a writer keeps
// its temporary locked until the rename).
void removeLeftovers(const QByteArray &folder, const QByteArray &fileName)
{
    const QByteArray prefix = temporaryPrefix(fileName);
    DIR *directory = ::opendir(folder.constData());
    if (!directory)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent *entry = ::readdir(directory)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(prefix) || !name.endsWith(".tmp"))
            continue;
        const QByteArray path = folder + "/" + name.toByteArray();
        const PosixDescriptor leftover(
            ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        struct stat status
        {
        };
        if (!leftover.isOpen() || ::fstat(leftover.get(), &status) != 0 ||
            !S_ISREG(status.st_mode) || now - status.st_mtime < leftoverAgeSeconds)
            continue;
        if (::flock(leftover.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
    }
    ::closedir(directory);
}

// A new file beside the target with a name nobody else has, locked for as
// long as it is open.
struct Temporary
{
    QByteArray path;
    PosixDescriptor file;
};

bool createTemporary(const QByteArray &folder, const QByteArray &fileName, const char *suffix,
                     Temporary &temporary, mode_t mode = 0666)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary.path = folder + "/" + temporaryPrefix(fileName) +
                         QByteArray::number(QRandomGenerator::global()->generate64(), 36) + suffix;
        // 0666 less the umask, like any new file; an existing file's own
        // owner and permissions are carried over by the caller.
        const int fd = ::open(temporary.path.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0) {
            temporary.file.reset(fd);
            ::flock(fd, LOCK_EX);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

struct Target
{
    QByteArray path; // a link resolved
    QByteArray folder;
    QByteArray fileName;
    bool exists = false;
    struct stat status
    {
    };
};

Target splitTarget(QByteArray path)
{
    Target target;
    target.path = std::move(path);
    const qsizetype slash = target.path.lastIndexOf('/');
    target.folder = slash < 0    ? QByteArray(".")
                    : slash == 0 ? QByteArray("/")
                                 : target.path.left(slash);
    target.fileName = target.path.mid(slash + 1);
    return target;
}

// Writes into the file itself, so every hard link to it and its owner stay
// as they are. A copy of the old content waits beside it until the new
// content is on the disk; a write that fails puts the old content back, and
// if even that fails the copy is kept and named.
QString writeInPlace(const Target &target, QByteArrayView bytes)
{
    PosixDescriptor file(
        ::open(target.path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status
    {
    };
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0)
        return systemReason(errno);
    if (status.st_dev != target.status.st_dev || status.st_ino != target.status.st_ino ||
        !S_ISREG(status.st_mode))
        return QStringLiteral("the file was replaced while it was being written");

    QByteArray old(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < old.size()) {
        const ssize_t n = ::pread(file.get(), old.data() + got, size_t(old.size() - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemReason(errno);
        if (n == 0)
            break;
        got += n;
    }
    old.truncate(got);

    Temporary backup;
    if (!createTemporary(target.folder, target.fileName, ".backup", backup, 0600))
        return systemReason(errno);
    if (!writeAllAt(backup.file.get(), old.constData(), old.size(), 0) ||
        ::fsync(backup.file.get()) != 0 || !backup.file.close()) {
        const int error = errno;
        ::unlink(backup.path.constData());
        return systemReason(error);
    }
    syncFolder(target.folder);

    // Room for the new content first: a full disk then refuses before a
    // byte of the old content is touched.
    if (bytes.size() > old.size()) {
        const int reserved = ::posix_fallocate(file.get(), 0, off_t(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            ::unlink(backup.path.constData());
            return systemReason(reserved);
        }
    }
    if (overwrite(file.get(), bytes)) {
        ::unlink(backup.path.constData());
        return {};
    }
    const QString reason = systemReason(errno);
    if (overwrite(file.get(), old)) {
        ::unlink(backup.path.constData());
        return reason;
    }
    return QStringLiteral("%1; the old content is kept in '%2'")
        .arg(reason, pathFromNativeBytes(backup.path));
}

// In a folder anyone may write to but only owners may delete from (/tmp),
// a link is followed only when it is ours or the folder owner's: another
// user could have planted it to make us write through it. The kernel has
// this rule for the links it follows; resolving the link ourselves would
// step around it.
QString sharedFolderLinkRefusal(const QByteArray &linkPath, const struct stat &link)
{
    const Target where = splitTarget(linkPath);
    struct stat folder
    {
    };
    if (::stat(where.folder.constData(), &folder) != 0)
        return {};
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (!shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid)
        return {};
    return QStringLiteral("it is a link in a shared folder that belongs to another user, so it "
                          "is not followed");
}

enum class FileOwner { User, App };

QString writeFile(const QString &path, QByteArrayView bytes, QString *reasonOut, FileOwner owner)
{
    const auto fail = [&path, reasonOut](const QString &reason) {
        if (reasonOut)
            *reasonOut = reason;
        return QStringLiteral("cannot write '%1': %2").arg(path, reason);
    };
    QByteArray native = nativeBytesFromPath(path);
    struct stat existing
    {
    };
    const bool isLink = ::lstat(native.constData(), &existing) == 0 && S_ISLNK(existing.st_mode);
    bool exists = false;
    if (owner == FileOwner::User) {
        // A link is followed, so the link stays a link; what it points at
        // must be a regular file (or nothing yet).
        if (isLink) {
            if (const QString refused = sharedFolderLinkRefusal(native, existing);
                !refused.isEmpty())
                return fail(refused);
            char *resolved = ::realpath(native.constData(), nullptr);
            if (!resolved)
                return fail(
                    QStringLiteral("the link cannot be followed (%1)").arg(systemReason(errno)));
            native = resolved;
            std::free(resolved);
        }
        exists = ::stat(native.constData(), &existing) == 0;
    } else {
        // A file of the app's own is never written through a link: the
        // link itself is replaced by the new file.
        exists = !isLink && ::lstat(native.constData(), &existing) == 0;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        if (reasonOut)
            *reasonOut = notRegularReason(existing.st_mode);
        return notRegularReason(path, existing.st_mode);
    }
    Target target = splitTarget(std::move(native));
    target.exists = exists;
    target.status = existing;

    const bool carryOver = owner == FileOwner::User && exists;
    // Another name for the same file would be split from it by a rename.
    if (carryOver && existing.st_nlink > 1) {
        const QString reason = writeInPlace(target, bytes);
        return reason.isEmpty() ? QString() : fail(reason);
    }
    // The app's own files hold unsaved work: for the user's eyes only.
    Temporary temporary;
    if (!createTemporary(target.folder, target.fileName, ".tmp", temporary,
                         owner == FileOwner::App ? 0600 : 0666))
        return fail(systemReason(errno));
    const auto discard = [&](int error) {
        ::unlink(temporary.path.constData());
        return fail(systemReason(error));
    };
    if (carryOver) {
        // The file stays its owner's: ownership first (it clears set-id
        // bits), then the permissions. Where the owner cannot be given back
        // (we are not root), the file is written in place instead.
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
            ::fchown(temporary.file.get(), existing.st_uid, existing.st_gid) != 0) {
            ::unlink(temporary.path.constData());
            const QString reason = writeInPlace(target, bytes);
            return reason.isEmpty() ? QString() : fail(reason);
        }
        ::fchmod(temporary.file.get(), existing.st_mode & 07777);
    }
    // Every byte written, flushed to the disk and closed without an error:
    // only then does the new file take the old one's place.
    if (!writeAllAt(temporary.file.get(), bytes.data(), bytes.size(), 0))
        return discard(errno);
    if (::fsync(temporary.file.get()) != 0)
        return discard(errno);
    if (::rename(temporary.path.constData(), target.path.constData()) != 0)
        return discard(errno);
    temporary.file.close();
    // The rename itself lasts once the folder is flushed too.
    syncFolder(target.folder);
    removeLeftovers(target.folder, target.fileName);
    return {};
}

// Moves the finished temporary to a name nobody has: renameat2's no-replace
// where the file system has it, else a hard link (which fails on an
// existing name just the same). Never a check followed by a rename, which
// another writer could slip between.
int claimName(const QByteArray &temporary, const QByteArray &target)
{
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(),
                    RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    if (::link(temporary.constData(), target.constData()) != 0)
        return errno;
    ::unlink(temporary.constData());
    return 0;
}

} // namespace

NewFileResult writeNewFileAtomically(const QString &path, QByteArrayView bytes)
{
    NewFileResult result;
    const Target target = splitTarget(nativeBytesFromPath(path));
    Temporary temporary;
    if (!createTemporary(target.folder, target.fileName, ".tmp", temporary)) {
        result.error = systemReason(errno);
        return result;
    }
    int error = 0;
    if (!writeAllAt(temporary.file.get(), bytes.data(), bytes.size(), 0) ||
        ::fsync(temporary.file.get()) != 0)
        error = errno;
    else
        error = claimName(temporary.path, target.path);
    if (error != 0) {
        ::unlink(temporary.path.constData());
        if (error == EEXIST)
            result.nameTaken = true;
        else
            result.error = systemReason(error);
        return result;
    }
    temporary.file.close();
    syncFolder(target.folder);
    return result;
}

QString keptCopyOf(const QString &path)
{
    const Target target = splitTarget(nativeBytesFromPath(path));
    const QByteArray ownPrefix = temporaryPrefix(target.fileName);
    struct stat file
    {
    };
    const bool exists = ::stat(target.path.constData(), &file) == 0;
    DIR *directory = ::opendir(target.folder.constData());
    if (!directory)
        return {};
    QByteArray newest;
    struct timespec newestTime
    {
    };
    while (const dirent *entry = ::readdir(directory)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith('.') || !name.endsWith(".backup"))
            continue;
        // Kept for this name, or for another name of the same file (a hard
        // link beside it was the one written).
        bool ours = name.startsWith(ownPrefix);
        if (!ours && exists) {
            const qsizetype mark = name.lastIndexOf(QByteArrayView(".plimsy-"));
            struct stat other
            {
            };
            ours =
                mark > 1 &&
                ::stat((target.folder + "/" + name.sliced(1, mark - 1).toByteArray()).constData(),
                       &other) == 0 &&
                other.st_dev == file.st_dev && other.st_ino == file.st_ino;
        }
        if (!ours)
            continue;
        const QByteArray candidate = target.folder + "/" + name.toByteArray();
        struct stat status
        {
        };
        if (::lstat(candidate.constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        const bool newer = newest.isEmpty() || status.st_mtim.tv_sec > newestTime.tv_sec ||
                           (status.st_mtim.tv_sec == newestTime.tv_sec &&
                            status.st_mtim.tv_nsec > newestTime.tv_nsec);
        if (newer) {
            newest = candidate;
            newestTime = status.st_mtim;
        }
    }
    ::closedir(directory);
    return newest.isEmpty() ? QString() : pathFromNativeBytes(newest);
}

QString writeFileAtomically(const QString &path, QByteArrayView bytes, QString *reasonOut)
{
    return writeFile(path, bytes, reasonOut, FileOwner::User);
}

QString writeOwnFileAtomically(const QString &path, QByteArrayView bytes, QString *reasonOut)
{
    return writeFile(path, bytes, reasonOut, FileOwner::App);
}

} // namespace plimsy
