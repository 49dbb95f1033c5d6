#pragma once

#include <QPixmap>
#include <QWidget>

namespace plimsy {

// A picture of the window as it was, laid over it and faded out: how the
// theme switch eases from the old colours to the new ones.
class CrossFade : public QWidget
{
    Q_OBJECT

public:
    static constexpr int durationMs = 200;

    // Grabs `window` now; call it just before the window changes.
    static void start(QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CrossFade(QWidget *window, QPixmap picture);

    QPixmap m_picture;
    double m_opacity = 1.0;
};

} // namespace plimsy
