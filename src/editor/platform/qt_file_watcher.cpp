/*
 * Turns change signals for one file and its folder into a single callback: watch() sets up both
 * watches, and either signal reaches notice(), which restores a lost file watch before it calls
 * back.
 */
#include "qt_file_watcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace plimsy {

QtFileWatcher::QtFileWatcher() : m_watcher(std::make_unique<QFileSystemWatcher>())
{
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, m_watcher.get(),
                     [this] { notice(); });
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_watcher.get(),
                     [this] { notice(); });
}

QtFileWatcher::~QtFileWatcher() = default;

void QtFileWatcher::watch(const QString &path, std::function<void()> onChange)
{
    unwatch();
    m_path = path;
    m_onChange = std::move(onChange);
    m_watcher->addPath(QFileInfo(path).absolutePath());
    // A file that does not exist yet cannot be watched; notice() adds it once the folder reports a
    // change and the file is there.
    if (QFileInfo::exists(path))
        m_watcher->addPath(path);
}

void QtFileWatcher::unwatch()
{
    // QFileSystemWatcher prints a warning when asked to remove an empty list.
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_path.clear();
    m_onChange = nullptr;
}

void QtFileWatcher::notice()
{
    if (m_path.isEmpty())
        return;
    // A file replaced by a rename is a new file: watched anew.
    if (!m_watcher->files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher->addPath(m_path);
    if (m_onChange)
        m_onChange();
}

} // namespace plimsy
