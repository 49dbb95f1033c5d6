#pragma once

#include "library/library_index.h"

#include <atomic>
#include <memory>
#include <QObject>
#include <QStringList>

namespace plimsy {

// Brings the library's index up to date away from the interface thread: it
// lives on its own thread and keeps its own connection to the index there
// (a database connection serves the thread that made it).
class LibraryWorker : public QObject
{
    Q_OBJECT

public:
    LibraryWorker(const QString &indexPath, std::shared_ptr<std::atomic_bool> cancel);
    ~LibraryWorker() override;

    // Adds `folders` (none: only brings the index up to date); reports
    // `finished` with what was done and the folders to watch.
    void run(const QStringList &folders);

signals:
    void finished(const plimsy::LibraryUpdate &update, const QStringList &watched);

private:
    QStringList foldersToWatch() const;

    QString m_indexPath;
    std::shared_ptr<std::atomic_bool> m_cancel;
    std::unique_ptr<LibraryIndex> m_index;
    bool m_rebuildTold = false;
};

} // namespace plimsy
