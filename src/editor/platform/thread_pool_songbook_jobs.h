#pragma once

#include "songbook_jobs.h"

#include <QObject>
#include <QThreadPool>

namespace plimsy {

// Runs jobs one at a time on a worker thread; each callback runs on the
// thread that owns this object, and never after it is gone. Going, it drops
// the jobs still waiting and waits for the one running (whose owner
// cancels it first).
class ThreadPoolSongbookJobs : public QObject, public SongbookJobs
{
    Q_OBJECT

public:
    explicit ThreadPoolSongbookJobs(QObject *parent = nullptr);
    ~ThreadPoolSongbookJobs() override;

    void start(SongbookJob job, std::shared_ptr<SongbookJobProgress> progress,
               std::function<void(SongbookJobResult)> onFinished) override;

private:
    QThreadPool m_pool;
};

} // namespace plimsy
