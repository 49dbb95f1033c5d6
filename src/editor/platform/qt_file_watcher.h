#pragma once

#include "file_watcher.h"

#include <memory>

class QFileSystemWatcher;

namespace plimsy {

// The system's file notifications (inotify) through QFileSystemWatcher. The
// folder is watched too: another program saving by rename puts a new file
// at the path, which a watch on the old file alone would miss.
class QtFileWatcher : public FileWatcher
{
public:
    QtFileWatcher();
    ~QtFileWatcher() override;

    void watch(const QString &path, std::function<void()> onChange) override;
    void unwatch() override;

private:
    void notice();

    std::unique_ptr<QFileSystemWatcher> m_watcher;
    QString m_path;
    std::function<void()> m_onChange;
};

} // namespace plimsy
