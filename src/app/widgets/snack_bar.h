#pragma once

#include <QLabel>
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QTimer m_hideTimer;
};

} // namespace plimsy
