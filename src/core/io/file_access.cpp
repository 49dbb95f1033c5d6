#include "file_access.h"

#include "file_kind_reason.h"
#include "native_path.h"
#include "posix_descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimsy {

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
    PosixDescriptor file(::open(nativeBytesFromPath(path).constData(),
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

} // namespace plimsy
