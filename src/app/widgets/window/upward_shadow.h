#pragma once

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace plimsy {

// A soft shadow cast upwards, 2 points: a bar docked under content reads as
// lying on top of it.
inline void castUpwardShadow(QWidget *widget, const QColor &color, qreal blur)
{
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setColor(color);
    shadow->setOffset(0, -2);
    shadow->setBlurRadius(blur);
    widget->setGraphicsEffect(shadow);
}

} // namespace plimsy
