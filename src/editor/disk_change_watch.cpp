#include "disk_change_watch.h"

#include "io/file_identity.h"
#include "platform/file_watcher.h"

#include <QPointer>

namespace plimsy {

DiskChangeWatch::DiskChangeWatch(FileWatcher &watcher, QObject *parent)
    : QObject(parent), m_watcher(watcher)
{}

void DiskChangeWatch::track(const QString &path, QByteArrayView bytes)
{
    m_path = path;
    m_stamp = FileStamp::of(path, bytes);
    watch();
    setTold(false);
}

void DiskChangeWatch::trackAsOnDisk(const QString &path)
{
    m_path = path;
    m_stamp = FileStamp::current(path).value_or(FileStamp());
    watch();
    setTold(false);
}

void DiskChangeWatch::watch()
{
    // The watcher is the platform's and may outlive us.
    m_watcher.watch(m_path, [self = QPointer(this)] {
        if (self)
            self->look();
    });
}

void DiskChangeWatch::stop()
{
    m_path.clear();
    m_stamp = FileStamp();
    m_watcher.unwatch();
    setTold(false);
}

bool DiskChangeWatch::changedOnDisk() const
{
    return !m_path.isEmpty() && m_stamp.isSet() && !m_stamp.matchesDisk(m_path);
}

bool DiskChangeWatch::isGone() const
{
    // By the system's bytes of the name, so a name that is not UTF-8 is found.
    return !m_path.isEmpty() && !identifyFile(m_path);
}

void DiskChangeWatch::acceptDisk()
{
    if (m_path.isEmpty())
        return;
    // A file gone stays unknown: Save then writes it anew without asking.
    m_stamp = FileStamp::current(m_path).value_or(FileStamp());
    setTold(false);
}

void DiskChangeWatch::look()
{
    if (m_told || !changedOnDisk())
        return;
    setTold(true);
    emit changed(isGone());
}

void DiskChangeWatch::setTold(bool told)
{
    const bool wasTold = std::exchange(m_told, told);
    if (wasTold && !told)
        emit settled();
}

} // namespace plimsy
