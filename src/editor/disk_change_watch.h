#pragma once

#include "io/file_stamp.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>

namespace plimsy {

class FileWatcher;

// The open song's file as the editor last read or wrote it, and whether
// another program has changed it since: asked before every Save, and told
// as soon as the watcher notices, once per change.
class DiskChangeWatch : public QObject
{
    Q_OBJECT

public:
    explicit DiskChangeWatch(FileWatcher &watcher, QObject *parent = nullptr);

    // The file at `path` was just read or written as `bytes`.
    void track(const QString &path, QByteArrayView bytes);
    // The file at `path` as it is now (just opened).
    void trackAsOnDisk(const QString &path);
    // No file any more (a new song, an imported one).
    void stop();

    // Looks at the file now: true when it no longer holds what we saw,
    // also when it is gone.
    bool changedOnDisk() const;
    // Whether the file is gone from its path (deleted or moved away).
    bool isGone() const;
    // The file as it is now becomes what we know ("Keep Mine": the next
    // Save writes over it without asking again).
    void acceptDisk();
    bool isChangeShown() const { return m_told; }

signals:
    // Another program changed the file (or removed it, `gone`).
    void changed(bool gone);
    // The change was settled (reloaded, kept, saved over, another file).
    void settled();

private:
    void watch();
    void look();
    void setTold(bool told);

    FileWatcher &m_watcher;
    QString m_path;
    FileStamp m_stamp;
    bool m_told = false;
};

} // namespace plimsy
