#pragma once

#include <functional>
#include <QFocusEvent>
#include <QWidget>

namespace plimsy {

// A field being edited keeps its text when the focus leaves it by any way
// but Escape: Tab, a click elsewhere, another window (not its own context
// menu). The text is stored once the focus has settled: the focus also
// leaves while the song is replaced or the field's card rebound, and then
// the edit is over already (`stillEditing` says so). Call from the field's
// event filter with each of its events.
inline void commitWhenFocusLeaves(const QEvent *event, QWidget *field, QObject *context,
                                  std::function<bool()> stillEditing, std::function<void()> commit)
{
    if (event->type() != QEvent::FocusOut ||
        static_cast<const QFocusEvent *>(event)->reason() == Qt::PopupFocusReason ||
        !stillEditing())
        return;
    QMetaObject::invokeMethod(
        context,
        [field, stillEditing = std::move(stillEditing), commit = std::move(commit)] {
            if (stillEditing() && !field->hasFocus())
                commit();
        },
        Qt::QueuedConnection);
}

} // namespace plimsy
