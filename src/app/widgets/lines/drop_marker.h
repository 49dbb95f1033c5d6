#pragma once

#include <QColor>
#include <QWidget>

namespace plimsy {

// Where a dragged chord would land: a dot over a thin bar.
class DropMarker : public QWidget
{
    Q_OBJECT

public:
    explicit DropMarker(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(8, 8 + 40);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

} // namespace plimsy
