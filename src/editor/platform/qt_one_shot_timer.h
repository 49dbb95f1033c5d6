/*
 * Implements the one-shot timer and its factory on QTimer, so timeouts need a running event loop.
 */
#pragma once

#include "one_shot_timer.h"

#include <QTimer>

namespace plimsy {

class QtOneShotTimer : public OneShotTimer
{
public:
    explicit QtOneShotTimer(std::function<void()> onTimeout);

    // QTimer restarts when already running: start(300) called again after 200 ms fires at 500 ms.
    void start(int milliseconds) override { m_timer.start(milliseconds); }
    void cancel() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class QtTimerFactory : public TimerFactory
{
public:
    std::unique_ptr<OneShotTimer> createTimer(std::function<void()> onTimeout) override
    {
        return std::make_unique<QtOneShotTimer>(std::move(onTimeout));
    }
};

} // namespace plimsy
