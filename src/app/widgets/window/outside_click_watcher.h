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
    // A press on `widget` does not count as outside: a button that itself
    // ends the edit (the line's check mark) must get its click, or the
    // press would close the edit and the release open it again.
    void treatAsInside(QWidget *widget) { m_alsoInside = widget; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_field;
    QPointer<QWidget> m_alsoInside;
    std::function<void()> m_onOutsideClick;
    bool m_active = false;
};

} // namespace plimsy
