/*
 * Holds the colours of the light and the dark theme and writes a colour as style sheet text. Each
 * theme is built on first use and lives until the program ends, so callers may keep the references
 * they get.
 */
#include "theme.h"

namespace plimsy {

namespace {

// Each number is 0xRRGGBB and gives an opaque colour: 0xFFD1DC is red 255, green 209, blue 220. A
// colour added to Theme must be set here and in makeDark(), or it stays an invalid QColor in one
// of them.
Theme makeLight()
{
    Theme t;
    t.dark = false;
    t.primary = QColor(0xFFD1DC);
    t.onPrimary = QColor(0x5D5D5D);
    t.secondary = QColor(0xB2E2F2);
    t.onSecondary = QColor(0x5D5D5D);
    t.error = QColor(0xB00020);
    t.onError = Qt::white;
    t.surface = QColor(0xFFF0F5);
    t.onSurface = QColor(0x5D5D5D);
    t.background = Qt::white;
    t.onBackground = Qt::black;
    t.windowBackground = Qt::white;
    t.appBarBackground = QColor(0xFFD1DC);
    t.appBarForeground = QColor(0x5D5D5D);
    t.chipBackground = QColor(0xB2E2F2);
    t.chipLabel = QColor(0x5D5D5D);
    t.card = Qt::white;
    t.popupMenu = Qt::white;
    return t;
}

Theme makeDark()
{
    Theme t;
    t.dark = true;
    t.primary = QColor(0xFF8FA3);
    t.onPrimary = QColor(0xFFF0F5);
    t.secondary = QColor(0x6BD4F0);
    t.onSecondary = QColor(0x1A0B13);
    t.error = QColor(0xCF6679);
    t.onError = Qt::black;
    t.surface = QColor(0x2C1623);
    t.onSurface = QColor(0xFFF0F5);
    t.background = QColor(0x121212);
    t.onBackground = Qt::white;
    t.windowBackground = QColor(0x1A0B13);
    t.appBarBackground = QColor(0x3D2534);
    t.appBarForeground = QColor(0xFFF0F5);
    t.chipBackground = QColor(0x6BD4F0);
    t.chipLabel = QColor(0x1A0B13);
    t.card = QColor(0x3D2534);
    t.popupMenu = QColor(0x3D2534);
    return t;
}

} // namespace

const Theme &Theme::light()
{
    // Built once and shared for the rest of the run.
    static const Theme theme = makeLight();
    return theme;
}

const Theme &Theme::darkTheme()
{
    static const Theme theme = makeDark();
    return theme;
}

// Opaque 0xFFD1DC gives "rgba(255, 209, 220, 1.000)". The alpha is written with a point in every
// locale, since the place is %4 and not %L4.
QString Theme::css(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

} // namespace plimsy
