#include "file_access.h"

#include "native_path.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <QRandomGenerator>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plimsy {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a file");
    return QStringLiteral("it is not a regular file (a pipe, a device or a socket)");
}

QString notRegularReason(const QString &path, mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("'%1' is a folder, not a file").arg(path);
    return QStringLiteral("'%1' is not a regular file (a pipe, a device or a socket)").arg(path);
}

// Closes a descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Closes now and reports whether the close succeeded (a write that the
    // file system deferred can fail here).
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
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
    }
    return true;
}

QByteArray temporaryPrefix(const QByteArray &fileName)
{
    return "." + fileName + ".plimsy-";
}

// Temporary files of earlier writes to the same file that were killed
// before their rename: they carry our prefix, so they are ours to remove.
void removeLeftovers(const QByteArray &folder, const QByteArray &fileName)
{
    const QByteArray prefix = temporaryPrefix(fileName);
    DIR *directory = ::opendir(folder.constData());
    if (!directory)
        return;
    while (const dirent *entry = ::readdir(directory)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith(prefix) && name.endsWith(".tmp"))
            ::unlink((folder + "/" + name.toByteArray()).constData());
    }
    ::closedir(directory);
}

} // namespace

FileReadResult readWholeFile(const QString &path, qint64 maxBytes)
{
    FileReadResult result;
    const auto fail = [&](const QString &reason) {
        result.error = reason;
        result.bytes.clear();
        return result;
    };
    // Non-blocking, so that a pipe with no writer cannot hang the open; what
    // the descriptor is decides before anything is read.
    Descriptor file(::open(nativeBytesFromPath(path).constData(),
                           O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0)
        return fail(QStringLiteral("cannot read '%1': %2").arg(path, systemReason(errno)));
    struct stat status
    {
    };
    if (::fstat(file.get(), &status) != 0)
        return fail(QStringLiteral("cannot read '%1': %2").arg(path, systemReason(errno)));
    if (!S_ISREG(status.st_mode))
        return fail(notRegularReason(path, status.st_mode));
    const QString tooLarge = QStringLiteral("'%1' is too large (more than %2 MiB)")
                                 .arg(path)
                                 .arg(maxBytes / (1024 * 1024));
    if (status.st_size > maxBytes)
        return fail(tooLarge);

    // As much room as the file holds now; a file growing meanwhile is read
    // on until the limit.
    result.bytes.reserve(qsizetype(status.st_size) + 1);
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("cannot read '%1': %2").arg(path, systemReason(errno)));
        }
        if (got == 0)
            break;
        if (result.bytes.size() + got > maxBytes)
            return fail(tooLarge);
        result.bytes.append(chunk, got);
    }
    return result;
}

QString writeFileAtomically(const QString &path, QByteArrayView bytes, QString *reasonOut)
{
    const auto fail = [&path, reasonOut](const QString &reason) {
        if (reasonOut)
            *reasonOut = reason;
        return QStringLiteral("cannot write '%1': %2").arg(path, reason);
    };
    // A link is followed, so the link stays a link; what it points at must
    // be a regular file (or nothing yet).
    QByteArray target = nativeBytesFromPath(path);
    struct stat existing
    {
    };
    if (::lstat(target.constData(), &existing) == 0 && S_ISLNK(existing.st_mode)) {
        char *resolved = ::realpath(target.constData(), nullptr);
        if (!resolved)
            return fail(
                QStringLiteral("the link cannot be followed (%1)").arg(systemReason(errno)));
        target = resolved;
        std::free(resolved);
    }
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        if (reasonOut)
            *reasonOut = notRegularReason(existing.st_mode);
        return notRegularReason(path, existing.st_mode);
    }

    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : target.left(slash);
    const QByteArray fileName = target.mid(slash + 1);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder + "/" + temporaryPrefix(fileName) +
                    QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        // 0666 less the umask, like any new file; an existing file's own
        // permissions are copied below.
        fd =
            ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(systemReason(errno));
    }
    if (fd < 0)
        return fail(systemReason(EEXIST));
    Descriptor file(fd);
    const auto discard = [&](int error) {
        ::unlink(temporary.constData());
        return fail(systemReason(error));
    };
    if (exists)
        ::fchmod(file.get(), existing.st_mode & 07777);
    // Every byte written, flushed to the disk and closed without an error:
    // only then does the new file take the old one's place.
    if (!writeAll(file.get(), bytes.data(), bytes.size()))
        return discard(errno);
    if (::fsync(file.get()) != 0)
        return discard(errno);
    if (!file.close())
        return discard(errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return discard(errno);
    // The rename itself lasts once the folder is flushed too.
    Descriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
    removeLeftovers(folder, fileName);
    return {};
}

} // namespace plimsy
