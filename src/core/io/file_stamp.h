#pragma once

#include "file_identity.h"

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace plimsy {

// A file as it was when we last read or wrote it: which file it was, its
// size and modification time, and a hash of its bytes. Whether it is still
// so is asked before writing over it, so that another program's change is
// never silently lost.
class FileStamp
{
public:
    FileStamp() = default;
    // The file at `path` just read or written as `bytes`.
    static FileStamp of(const QString &path, QByteArrayView bytes);
    // The file at `path` as it is now (read once); none when it cannot be read.
    static std::optional<FileStamp> current(const QString &path);

    // Whether the file at `path` still holds what this stamp saw. Size and
    // time alike are taken as unchanged at once; a file touched but holding
    // the same bytes (a copy, `touch`) is unchanged too.
    bool matchesDisk(const QString &path) const;
    bool isSet() const { return !m_hash.isEmpty(); }

private:
    std::optional<FileIdentity> m_identity;
    qint64 m_size = -1;
    qint64 m_modifiedNs = 0;
    QByteArray m_hash;
};

} // namespace plimsy
