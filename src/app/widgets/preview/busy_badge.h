#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace plimsy {

// A small spinning ring on a rounded surface box: a build is under way.
class BusyBadge : public QWidget
{
    Q_OBJECT

public:
    explicit BusyBadge(QWidget *parent);
    void setColors(const QColor &ring, const QColor &box);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_tick;
    int m_angle = 0;
    QColor m_ring;
    QColor m_box;
};

} // namespace plimsy
