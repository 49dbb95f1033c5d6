#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;

namespace plimsy {

struct Theme;

// The icon over the whole window at start: fully opaque for 1.5 s, then an
// ease-in-out fade over 1 s, then gone for good. The editor underneath is
// live from the first frame: the first key or click ends the splash at once
// and reaches the editor.
class SplashOverlay : public QWidget
{
    Q_OBJECT

public:
    static constexpr int holdMs = 1500;
    static constexpr int fadeMs = 1000;
    static constexpr int iconSize = 160;

    SplashOverlay(const Theme &theme, QWidget *window);

    void applyTheme(const Theme &theme);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startFade();

    QColor m_background;
    QPixmap m_icon;
    QGraphicsOpacityEffect *m_opacity;
};

} // namespace plimsy
