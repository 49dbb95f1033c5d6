#pragma once

#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QString>
#include <sys/mount.h>
#include <unistd.h>

// A small real file system (tmpfs) that fills up: what the full-disk tests
// write onto. Mounting needs root outside a locked-down container; where it
// cannot be had, `reason()` says why and the test skips.
class SmallDisk
{
public:
    SmallDisk(const QString &mountPoint, int kibibytes) : m_mountPoint(mountPoint)
    {
        if (geteuid() != 0) {
            m_reason = QStringLiteral("mounting a small tmpfs needs root");
            return;
        }
        QDir().mkpath(mountPoint);
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
        if (mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0,
                  options.constData()) != 0) {
            m_reason = QStringLiteral("no tmpfs here: %1").arg(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    // From now on nothing on it may be written (a read-only file system).
    bool makeReadOnly()
    {
        return m_mounted && mount(nullptr, QFile::encodeName(m_mountPoint).constData(), nullptr,
                                  MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    const QString &reason() const { return m_reason; }
    QString filePath(const QString &name) const { return QDir(m_mountPoint).filePath(name); }
    QString path() const { return m_mountPoint; }

private:
    QString m_mountPoint;
    QString m_reason;
    bool m_mounted = false;
};
