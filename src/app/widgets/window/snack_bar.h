#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace plimsy {

// The message floating at the bottom of the window for a few seconds: red
// for a failure, dark for a note.
class SnackBar : public QLabel
{
    Q_OBJECT

public:
    static constexpr int shownMs = 4000;

    explicit SnackBar(QWidget *window);
    enum class Kind { Error, Note };
    void showMessage(const QString &message, Kind kind = Kind::Error);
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
    Kind m_heldKind = Kind::Error;
};

} // namespace plimsy
