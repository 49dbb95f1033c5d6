#pragma once

#include "songbook_job.h"

#include <functional>
#include <memory>

namespace plimsy {

// Runs songbook jobs away from the interface thread and reports each
// result back on it. `progress` is read while the job runs; setting its
// `cancel` stops the job soon after.
class SongbookJobs
{
public:
    virtual ~SongbookJobs() = default;
    virtual void start(SongbookJob job, std::shared_ptr<SongbookJobProgress> progress,
                       std::function<void(SongbookJobResult)> onFinished) = 0;
};

} // namespace plimsy
