#pragma once

#include <QColor>
#include <QString>

namespace plimsy {

// One of the two looks of the app. Widgets read colours from here (or from
// the palette and style sheet built from it), never repeat them.
struct Theme
{
    bool dark = false;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor background;
    QColor onBackground;
    QColor windowBackground;
    QColor appBarBackground;
    QColor appBarForeground;
    QColor chipBackground;
    QColor chipLabel;
    QColor card;
    QColor popupMenu;

    static constexpr int titleTextSize = 22; // large title, bold
    static constexpr int bodyTextSize = 18;  // medium body
    static constexpr int cardRadius = 16;
    static constexpr int chipRadius = 12;
    static constexpr int menuRadius = 12;
    static inline const QString uiFontFamily = QStringLiteral("M PLUS Rounded 1c");
    static inline const QString lyricFontFamily = QStringLiteral("Plimsy M PLUS 1 Code");

    static const Theme &light();
    static const Theme &darkTheme();
    static const Theme &forMode(bool darkMode) { return darkMode ? darkTheme() : light(); }

    // `color` at `opacity` (0..1), for the many "on-surface at 40 %" texts.
    static QColor withOpacity(QColor color, double opacity)
    {
        color.setAlphaF(float(opacity));
        return color;
    }
    // CSS form for style sheets: rgba(r, g, b, a).
    static QString css(const QColor &color);
};

} // namespace plimsy
