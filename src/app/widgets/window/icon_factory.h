#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace plimsy {

// The app's Material icons (assets/icons), tinted to a theme colour.
class IconFactory
{
public:
    // `name` is the file name without ".svg", e.g. "favorite".
    static QPixmap pixmap(const QString &name, const QColor &color, int size,
                          qreal devicePixelRatio);
    static QIcon icon(const QString &name, const QColor &color, int size);
};

} // namespace plimsy
