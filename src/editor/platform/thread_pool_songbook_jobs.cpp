/*
 * Queues songbook jobs on a pool of one thread, so that they run one after another, and posts each
 * result back through runOnPoolAndReply().
 */
#include "thread_pool_songbook_jobs.h"

#include "pool_reply.h"

namespace plimsy {

ThreadPoolSongbookJobs::ThreadPoolSongbookJobs(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

ThreadPoolSongbookJobs::~ThreadPoolSongbookJobs()
{
    // Without this, waitForDone() would also run every job still waiting.
    m_pool.clear();
    m_pool.waitForDone();
}

void ThreadPoolSongbookJobs::start(SongbookJob job, std::shared_ptr<SongbookJobProgress> progress,
                                   std::function<void(SongbookJobResult)> onFinished)
{
    runOnPoolAndReply<SongbookJobResult>(
        m_pool, this,
        [job = std::move(job), progress = std::move(progress)] {
            try {
                return runSongbookJob(job, *progress);
            } catch (const std::exception &error) {
                // The exception becomes an ordinary result, so the caller still gets its reply and
                // learns the reason.
                SongbookJobResult result;
                result.failure = QStringLiteral("The songbook could not be made: %1")
                                     .arg(QString::fromUtf8(error.what()));
                return result;
            }
        },
        std::move(onFinished));
}

} // namespace plimsy
