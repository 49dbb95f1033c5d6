/*
 * Watches the whole application's mouse presses and runs the callback for one that lands outside
 * the field. The event is passed on, so the click still does its usual work.
 */
#include "outside_click_watcher.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace plimsy {

OutsideClickWatcher::OutsideClickWatcher(QWidget *field, std::function<void()> onOutsideClick)
    : QObject(field), m_field(field), m_onOutsideClick(std::move(onOutsideClick))
{
    qApp->installEventFilter(this);
}

bool OutsideClickWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // The window object receives the same press before the widgets do; only the delivery to a
    // widget counts.
    if (m_active && event->type() == QEvent::MouseButtonPress && m_field && m_field->isVisible() &&
        watched->isWidgetType()) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint local = m_field->mapFromGlobal(press->globalPosition().toPoint());
        if (!m_field->rect().contains(local)) {
            // Cleared before the callback, so the same press passed on to a parent widget does not
            // fire again.
            m_active = false;
            m_onOutsideClick();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace plimsy
