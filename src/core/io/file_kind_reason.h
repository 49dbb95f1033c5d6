#pragma once

#include <QString>
#include <sys/stat.h>

namespace plimsy {

// Why a path that is not a regular file is refused, in one sentence.
inline QString notRegularReason(const QString &path, mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("'%1' is a folder, not a file").arg(path);
    return QStringLiteral("'%1' is not a regular file (a pipe, a device or a socket)").arg(path);
}

// The same without the path, for a message that names it otherwise.
inline QString notRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a file");
    return QStringLiteral("it is not a regular file (a pipe, a device or a socket)");
}

} // namespace plimsy
