#pragma once

#include "recovery_folder.h"

#include <optional>
#include <QString>

namespace plimsy {

// Which song file each running window has open, kept beside the recovery
// files: ID.open names the file of the window whose lock is ID.lock. A
// window is running while its lock is held, so a name left by a window
// that died counts for nothing. A window asks another to come forward by
// writing that window's ID.show, which the other watches.
class OpenFileRegistry
{
public:
    OpenFileRegistry(RecoveryFolder folder, QString ownId);
    // Takes this window's entry away.
    ~OpenFileRegistry();
    OpenFileRegistry(const OpenFileRegistry &) = delete;
    OpenFileRegistry &operator=(const OpenFileRegistry &) = delete;

    // This window now has `path` open (none: no file).
    void announce(const std::optional<QString> &path);
    // Another running window with the same file open (by device and
    // inode, whatever its name there): its id.
    std::optional<QString> windowWith(const QString &path) const;
    // Asks window `id` to come to the front.
    void askToShow(const QString &id) const;
    // The file this window watches for such a request.
    QString showRequestPath() const { return showPath(m_ownId); }

    QString openPath(const QString &id) const;
    QString showPath(const QString &id) const;

private:
    RecoveryFolder m_folder;
    QString m_ownId;
};

} // namespace plimsy
