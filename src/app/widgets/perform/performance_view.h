#pragma once

#include "performance_scroller.h"

#include <memory>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class QScreen;

namespace plimsy {

struct ChordSheetDocument;

// The stage: a song's sheet on a whole screen, its pages one under another
// as wide as the screen, white on black (T for black on white), nothing to
// edit. Page Down, Space, Right, Down and "." (what page-turner pedals and
// presentation clickers send) turn forward, Page Up, Shift+Space, Left, Up
// and B back; H turns half a screen at a time; A starts and pauses the
// auto-scroll, + and - make it faster or slower; Escape leaves. A clock and
// where in the song the screen is stand small in a corner.
class PerformanceView : public QWidget
{
    Q_OBJECT

public:
    // `seconds`: how long the song plays, for the auto-scroll.
    PerformanceView(std::shared_ptr<const ChordSheetDocument> sheet, double seconds,
                    QWidget *parent = nullptr);
    ~PerformanceView() override;

    // Fills `screen`, also where no window manager honours a request for
    // full screen.
    void openOn(QScreen *screen);
    const PerformanceScroller &scroller() const { return m_scroller; }
    bool isStageDark() const { return m_dark; }
    // What the corner says.
    QString cornerText() const;

signals:
    // A turn forward at the song's end: the next song, if there is one.
    void nextSongWanted();
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    double pixelsPerPoint() const;
    void updateHeights();
    void advance();

    std::shared_ptr<const ChordSheetDocument> m_sheet;
    double m_seconds;
    PerformanceScroller m_scroller;
    QTimer m_frames;
    QElapsedTimer m_sinceFrame;
    bool m_dark = true;
};

} // namespace plimsy
