#pragma once

#include <functional>
#include <memory>

namespace plimsy {

// A restartable one-shot timer: start() replaces any pending run.
class OneShotTimer
{
public:
    virtual ~OneShotTimer() = default;
    virtual void start(int milliseconds) = 0;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

class TimerFactory
{
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<OneShotTimer> createTimer(std::function<void()> onTimeout) = 0;
};

} // namespace plimsy
