#pragma once

#include "model/song.h"
#include "performance_scroller.h"
#include "stage_geometry.h"

#include <memory>
#include <optional>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

class QScreen;

namespace plimsy {

struct ChordSheetDocument;

// One song of what is performed: its sheet, laid out, and how long it plays.
struct StageSong
{
    QString title;
    std::shared_ptr<const ChordSheetDocument> sheet;
    double seconds = 0;
    // The song as played, to move for the moment on stage (none: not moved).
    std::optional<Song> song;
};

// The stage: a song's sheet on a whole screen, its pages one under another
// as wide as the screen, white on black (T for black on white), nothing to
// edit. Page Down, Space, Right, Down and "." (what page-turner pedals and
// presentation clickers send) turn forward, Page Up, Shift+Space, Left, Up
// and B back; H turns half a screen at a time; A starts and pauses the
// auto-scroll, + and - make it faster or slower, R makes it wait at the
// song's repeats and chorus recalls; L sets the song out in one column, two
// columns or two pages side by side; ] and [ move the chords a
// semitone up or down for the moment (never saved; the next song starts as
// written); Escape leaves. A clock and
// where in the song the screen is stand small in a corner; in a set, which
// song of how many and the next one's title. At a song's end a turn
// forward opens the next song of the set at its top.
class PerformanceView : public QWidget
{
    Q_OBJECT

public:
    // The songs in playing order (one, for the open song).
    explicit PerformanceView(QList<StageSong> songs, QWidget *parent = nullptr);
    ~PerformanceView() override;

    // Fills `screen`, also where no window manager honours a request for
    // full screen.
    void openOn(QScreen *screen);
    const PerformanceScroller &scroller() const { return m_scroller; }
    // The scroller the frames move, for benchmarks that drive the frames.
    PerformanceScroller &scrollerForFrames() { return m_scroller; }
    bool isStageDark() const { return m_dark; }
    int songIndex() const { return m_song; }
    int songCount() const { return int(m_songs.size()); }
    // Semitones the song on screen is moved for the moment.
    int transposition() const { return m_transposition; }
    // What the corner says.
    QString cornerText() const;
    StageLayout stageLayout() const { return m_layout; }
    void setStageLayout(StageLayout layout);
    bool holdsAtRepeats() const { return m_scroller.holdsAtRepeats(); }
    void setHoldAtRepeats(bool hold) { m_scroller.setHoldAtRepeats(hold); }
    const StageGeometry &stageGeometry() const { return m_geometry; }

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateHeights();
    QList<double> repeatPositions() const;
    void advance();
    void turnForward();
    void showSong(int index);
    void transposeBy(int semitones);

    QList<StageSong> m_songs;
    int m_song = 0;
    std::shared_ptr<const ChordSheetDocument> m_sheet;
    double m_seconds = 0;
    int m_transposition = 0;
    PerformanceScroller m_scroller;
    StageLayout m_layout = StageLayout::OneColumn;
    StageGeometry m_geometry;
    QTimer m_frames;
    QElapsedTimer m_sinceFrame;
    bool m_dark = true;
};

} // namespace plimsy
