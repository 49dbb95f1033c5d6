/*
 * Lets windows that share a recovery folder find out which of them has a file open, through small
 * files named after window ids. announce writes or removes this window's entry, windowWith goes
 * through the entries of the others, and askToShow leaves a request for the window it found.
 * Entries of windows that have ended are removed when a search for the same file meets them.
 */
#include "open_file_registry.h"

#include "io/file_access.h"
#include "io/file_identity.h"
#include "io/native_path.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plimsy {

namespace {

const QString openSuffix = QStringLiteral(".open");
const QString showSuffix = QStringLiteral(".show");

} // namespace

OpenFileRegistry::OpenFileRegistry(RecoveryFolder folder, QString ownId)
    : m_folder(std::move(folder)), m_ownId(std::move(ownId))
{}

OpenFileRegistry::~OpenFileRegistry()
{
    if (m_ownId.isEmpty())
        return;
    QFile::remove(openPath(m_ownId));
    QFile::remove(showPath(m_ownId));
}

QString OpenFileRegistry::openPath(const QString &id) const
{
    return m_folder.path() + u'/' + id + openSuffix;
}

QString OpenFileRegistry::showPath(const QString &id) const
{
    return m_folder.path() + u'/' + id + showSuffix;
}

// The path is stored absolute, since another window may read it from a different working
// directory.
void OpenFileRegistry::announce(const std::optional<QString> &path)
{
    if (m_ownId.isEmpty())
        return;
    if (!path) {
        QFile::remove(openPath(m_ownId));
        return;
    }
    // The name as the system's bytes, so any name comes back exactly.
    writeOwnFileAtomically(openPath(m_ownId),
                           nativeBytesFromPath(QFileInfo(*path).absoluteFilePath()));
}

std::optional<QString> OpenFileRegistry::windowWith(const QString &path) const
{
    const std::optional<FileIdentity> wanted = identifyFile(path);
    // Has to end the search here: two empty identities compare equal, so an entry whose file
    // cannot be identified either would pass for a match.
    if (!wanted)
        return std::nullopt;
    const QStringList names =
        QDir(m_folder.path()).entryList({u'*' + openSuffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QString id = name.chopped(openSuffix.size());
        if (id == m_ownId)
            continue;
        // Entries that cannot be read or name another file are passed over and stay on disk; only
        // a match goes on to the lock test.
        const FileReadResult entry = readWholeFile(openPath(id), 64 * 1024);
        if (!entry.ok() || identifyFile(pathFromNativeBytes(entry.bytes)) != wanted)
            continue;
        // Running only while its lock is held: one we can take is a window
        // that ended without tidying up.
        if (m_folder.tryLock(id)) {
            // The search goes on after this, as a later entry may belong to a running window with
            // the same file.
            QFile::remove(openPath(id));
            continue;
        }
        return id;
    }
    return std::nullopt;
}

void OpenFileRegistry::askToShow(const QString &id) const
{
    // The time as content makes a repeated request differ from the one before.
    writeOwnFileAtomically(showPath(id), QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
}

} // namespace plimsy
