#include "thread_pool_songbook_jobs.h"

#include <QPointer>

namespace plimsy {

ThreadPoolSongbookJobs::ThreadPoolSongbookJobs(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

ThreadPoolSongbookJobs::~ThreadPoolSongbookJobs()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void ThreadPoolSongbookJobs::start(SongbookJob job, std::shared_ptr<SongbookJobProgress> progress,
                                   std::function<void(SongbookJobResult)> onFinished)
{
    QPointer<ThreadPoolSongbookJobs> self(this);
    m_pool.start([self, job = std::move(job), progress = std::move(progress),
                  onFinished = std::move(onFinished)] {
        SongbookJobResult result;
        try {
            result = runSongbookJob(job, *progress);
        } catch (const std::exception &error) {
            result.failure = QStringLiteral("The songbook could not be made: %1")
                                 .arg(QString::fromUtf8(error.what()));
        }
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self,
            [self, onFinished, result = std::move(result)] {
                if (self)
                    onFinished(result);
            },
            Qt::QueuedConnection);
    });
}

} // namespace plimsy
