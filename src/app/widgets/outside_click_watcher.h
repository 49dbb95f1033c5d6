#pragma once

#include <functional>
#include <QObject>
#include <QPointer>

class QWidget;

namespace plimsy {

// Runs a callback when the mouse is pressed anywhere outside a widget while
// it is active: how header and lyric fields commit on a click elsewhere.
class OutsideClickWatcher : public QObject
{
    Q_OBJECT

public:
    OutsideClickWatcher(QWidget *field, std::function<void()> onOutsideClick);

    void setActive(bool active) { m_active = active; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_field;
    std::function<void()> m_onOutsideClick;
    bool m_active = false;
};

} // namespace plimsy
