/*
 * Filters the application's events while active and runs the callback on a mouse press that lands
 * outside both the field and the optional second widget. The press is not consumed, so it still
 * reaches its target.
 */
#include "outside_click_watcher.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace plimsy {

OutsideClickWatcher::OutsideClickWatcher(QWidget *field, std::function<void()> onOutsideClick)
    : QObject(field), m_field(field), m_onOutsideClick(std::move(onOutsideClick))
{}

void OutsideClickWatcher::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool OutsideClickWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (m_active && event->type() == QEvent::MouseButtonPress && m_field && m_field->isVisible() &&
        watched->isWidgetType()) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint global = press->globalPosition().toPoint();
        const auto contains = [global](const QWidget *widget) {
            return widget && widget->isVisible() &&
                   widget->rect().contains(widget->mapFromGlobal(global));
        };
        if (!contains(m_field) && !contains(m_alsoInside)) {
            // Switched off before the callback runs, so one press reports once even if it is
            // passed on to parent widgets; a further report needs setActive(true) again.
            setActive(false);
            m_onOutsideClick();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace plimsy
