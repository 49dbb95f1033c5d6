/*
 * Paints an SVG from the icon resources in one flat colour, and pairs a full and a faded rendering
 * as the normal and disabled looks of an icon.
 */
#include "icon_factory.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace plimsy {

QPixmap IconFactory::pixmap(const QString &name, const QColor &color, int size,
                            qreal devicePixelRatio)
{
    // At size 20 and ratio 2 this holds 40 by 40 device pixels, while the painting below still
    // counts in units of 0 to 20.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The shapes are black; keep their coverage and take the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, size, size), color);
    return pixmap;
}

QIcon IconFactory::icon(const QString &name, const QColor &color, int size)
{
    QIcon icon;
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    icon.addPixmap(pixmap(name, color, size, ratio), QIcon::Normal);
    QColor faded = color;
    // An opaque colour fades to alpha 0.38, a half transparent one to 0.19.
    faded.setAlphaF(color.alphaF() * 0.38f);
    icon.addPixmap(pixmap(name, faded, size, ratio), QIcon::Disabled);
    return icon;
}

} // namespace plimsy
