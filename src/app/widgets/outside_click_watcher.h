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

    // Only an active watcher listens: every card has one, and hundreds of
    // idle application-wide filters would tax every event of the app.
    void setActive(bool active);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_field;
    std::function<void()> m_onOutsideClick;
    bool m_active = false;
};

} // namespace plimsy
