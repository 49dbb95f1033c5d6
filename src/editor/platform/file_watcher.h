#pragma once

#include <functional>
#include <QString>

namespace plimsy {

// Tells when a file may have changed on disk (written, replaced by a
// rename, removed). It may tell more often than needed; the caller looks at
// the file itself to know.
class FileWatcher
{
public:
    virtual ~FileWatcher() = default;
    // Watches `path` (and nothing else) from now on.
    virtual void watch(const QString &path, std::function<void()> onChange) = 0;
    virtual void unwatch() = 0;
};

} // namespace plimsy
