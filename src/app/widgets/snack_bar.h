#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace plimsy {

// The red message floating at the bottom of the window for a few seconds.
class SnackBar : public QLabel
{
    Q_OBJECT

public:
    static constexpr int shownMs = 4000;

    explicit SnackBar(QWidget *window);
    void showMessage(const QString &message);
    // While `cover` (the splash) is on screen nobody could read a message:
    // the newest one waits until the cover is gone.
    void holdWhile(QWidget *cover);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QTimer m_hideTimer;
    QPointer<QWidget> m_cover;
    QString m_heldMessage;
};

} // namespace plimsy
