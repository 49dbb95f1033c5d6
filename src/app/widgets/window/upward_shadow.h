#pragma once

#include <QColor>
#include <QWidget>

namespace plimsy {

// A soft shadow cast upwards from a bar docked under content, so that the
// bar reads as lying on top of it: a strip of `blur` pixels just above the
// bar, in its parent, fading from `color` at the bar's edge to nothing. It
// follows the bar's place and is drawn on its own, so the bar paints as
// fast as any widget (a graphics effect would render the whole bar off
// screen and blur it at every repaint).
class UpwardShadow : public QWidget
{
public:
    UpwardShadow(QWidget *bar, const QColor &color, qreal blur);
    void setShadow(const QColor &color, qreal blur);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget *m_bar;
    QColor m_color;
    int m_height = 0;
};

// The bar's shadow, made once and given its colour again on a theme change.
void castUpwardShadow(QWidget *bar, const QColor &color, qreal blur);

} // namespace plimsy
