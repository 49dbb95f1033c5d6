#pragma once

#include <functional>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

namespace plimsy {

// Runs `work` on `pool` and hands what it made to `onFinished` on the
// thread of `receiver`, and never once `receiver` is gone.
template <typename Result>
void runOnPoolAndReply(QThreadPool &pool, QObject *receiver, std::function<Result()> work,
                       std::function<void(Result)> onFinished)
{
    QPointer<QObject> self(receiver);
    pool.start([self, work = std::move(work), onFinished = std::move(onFinished)] {
        Result result = work();
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, onFinished, result = std::move(result)] {
                if (self)
                    onFinished(result);
            },
            Qt::QueuedConnection);
    });
}

} // namespace plimsy
