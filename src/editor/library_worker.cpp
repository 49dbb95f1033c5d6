#include "library_worker.h"

#include <QDir>
#include <QDirIterator>
#include <utility>

namespace plimsy {

namespace {

// inotify allows a user some thousands of watches in all: a library with
// more folders than this is brought up to date when it is opened instead.
constexpr int maxWatchedFolders = 2000;

} // namespace

LibraryWorker::LibraryWorker(const QString &indexPath, std::shared_ptr<std::atomic_bool> cancel)
    : m_indexPath(indexPath), m_cancel(std::move(cancel))
{}

LibraryWorker::~LibraryWorker() = default;

void LibraryWorker::run(const QStringList &folders)
{
    if (!m_index)
        m_index = std::make_unique<LibraryIndex>(m_indexPath);
    LibraryUpdate update;
    if (!m_index->error().isEmpty())
        update.error = QStringLiteral("The library cannot be opened: %1").arg(m_index->error());
    else if (folders.isEmpty())
        update = m_index->update({}, m_cancel.get());
    else
        update = m_index->addFolders(folders, {}, m_cancel.get());
    // Made anew during this run (or when the index was first opened).
    update.rebuilt = m_index->wasRebuilt() && !std::exchange(m_rebuildTold, true);
    emit finished(update, update.cancelled ? QStringList() : foldersToWatch());
}

QStringList LibraryWorker::foldersToWatch() const
{
    // The index's own folder changes with every write of it: not watched,
    // or each run would call the next.
    const QString indexFolder = QFileInfo(m_indexPath).absolutePath();
    QStringList watched;
    for (const QString &folder : m_index->folders()) {
        if (!QFileInfo(folder).isDir())
            continue;
        if (folder != indexFolder)
            watched.append(folder);
        // Links to folders are left alone, as the index leaves them.
        QDirIterator below(folder,
                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                           QDirIterator::Subdirectories);
        while (below.hasNext() && watched.size() < maxWatchedFolders &&
               !(m_cancel && m_cancel->load())) {
            const QString path = below.next();
            if (path != indexFolder)
                watched.append(path);
        }
        if (watched.size() >= maxWatchedFolders)
            break;
    }
    return watched;
}

} // namespace plimsy
