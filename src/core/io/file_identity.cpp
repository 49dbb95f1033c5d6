/*
 * Compares paths by the device and inode the system reports, not by their spelling.
 */
#include "file_identity.h"

#include "native_path.h"

#include <sys/stat.h>

namespace plimsy {

std::optional<FileIdentity> identifyFile(const QString &path)
{
    struct stat status
    {
    };
    if (path.isEmpty() || ::stat(nativeBytesFromPath(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

bool isSameFile(const QString &first, const QString &second)
{
    const std::optional<FileIdentity> identity = identifyFile(first);
    // Two missing files would compare equal as empty optionals, so the first must exist.
    return identity && identity == identifyFile(second);
}

} // namespace plimsy
