/*
 * Renders SVG icons from the resources in a given colour and remembers the results at two levels.
 * icon() keeps finished QIcons in a static table and builds each from two pixmap() calls, while
 * pixmap() keeps its renderings in QPixmapCache, which may evict them and so cause a new
 * rendering.
 */
#include "icon_factory.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace plimsy {

QPixmap IconFactory::pixmap(const QString &name, const QColor &color, int size,
                            qreal devicePixelRatio)
{
    // Every card shows the same few icons: render each variant once.
    const QString key = QStringLiteral("plimsy-icon/%1/%2/%3/%4")
                            .arg(name, color.name(QColor::HexArgb))
                            .arg(size)
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    // Size 24 at ratio 2 allocates 48 x 48 device pixels; with the ratio set on the pixmap, the
    // painter below still works in 24 x 24 units.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The shapes are black; keep their coverage and take the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, size, size), color);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon IconFactory::icon(const QString &name, const QColor &color, int size)
{
    static QHash<QString, QIcon> icons;
    const QString key = name + u'/' + color.name(QColor::HexArgb) + u'/' + QString::number(size);
    if (const auto it = icons.constFind(key); it != icons.cend())
        return *it;
    QIcon icon;
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    icon.addPixmap(pixmap(name, color, size, ratio), QIcon::Normal);
    QColor faded = color;
    // Scales the colour's own alpha: an opaque colour gets 0.38, a half-transparent one 0.19.
    faded.setAlphaF(color.alphaF() * 0.38f);
    icon.addPixmap(pixmap(name, faded, size, ratio), QIcon::Disabled);
    icons.insert(key, icon);
    return icon;
}

} // namespace plimsy
