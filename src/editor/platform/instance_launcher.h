#pragma once

#include <QString>

namespace plimsy {

// Starts another window of the app, each its own instance with its own
// recovery file.
class InstanceLauncher
{
public:
    virtual ~InstanceLauncher() = default;
    // A new window restoring the recovery file `id`; answers whether it
    // could be started.
    virtual bool openRecovered(const QString &id) = 0;
};

} // namespace plimsy
