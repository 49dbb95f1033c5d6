#pragma once

#include <optional>
#include <QString>
#include <sys/types.h>

namespace plimsy {

// What makes two paths the same file: its device and inode, whatever the
// names (a link, a hard link, "./a" and "a") that lead to it.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The file a path leads to, links followed; none when nothing is there.
std::optional<FileIdentity> identifyFile(const QString &path);

// True when both paths lead to one existing file.
bool isSameFile(const QString &first, const QString &second);

} // namespace plimsy
