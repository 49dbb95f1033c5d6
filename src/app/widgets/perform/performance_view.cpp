/*
 * Shows a song as one vertical strip of pages on a full screen and moves a window over it. The
 * scroller owns the position in pixels; keys and the frame timer change it, and paintEvent turns
 * it into page offsets. Whatever alters the strip's length (song, layout, size, transposition)
 * goes through updateHeights, which works out the geometry first and then tells the scroller.
 * Since positions are pixels of the current scale, code that keeps the place takes it as a share
 * before updateHeights and sets it again afterwards.
 */
#include "performance_view.h"

#include "sheet/chord_sheet_layout.h"
#include "sheet/chord_sheet_painter.h"
#include "sheet/chord_sheet_pdf.h"
#include "text/repeat_marks.h"
#include "theory/music_theory.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTime>

namespace plimsy {

namespace {

constexpr int margin = 24; // under the corner's text

// Where a repeat waits: its row a third of the way down the screen, the
// lines before it still in view.
constexpr double readingLine = 0.3;

} // namespace

// The list must hold at least one song: updateHeights ends in repeatPositions, which indexes
// m_songs[m_song] unchecked.
PerformanceView::PerformanceView(QList<StageSong> songs, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_songs(std::move(songs))
{
    setObjectName(QStringLiteral("performanceView"));
    setWindowTitle(QStringLiteral("Perform \u2014 Plimsy Chord Maker"));
    setAttribute(Qt::WA_DeleteOnClose);
    // paintEvent fills the exposed area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);
    // Sixty frames a second while scrolling; the frames stop when it does.
    m_frames.setInterval(16);
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &PerformanceView::advance);
    showSong(0);
}

// An index off either end is ignored, so callers pass m_song + 1 or m_song - 1 unchecked, and the
// first and last song simply stay.
void PerformanceView::showSong(int index)
{
    if (index < 0 || index >= m_songs.size())
        return;
    m_song = index;
    m_transposition = 0;
    // The list keeps each sheet as written; transposeBy replaces only m_sheet, so coming back to a
    // song shows it unmoved.
    m_sheet = m_songs[index].sheet;
    m_seconds = m_songs[index].seconds;
    const bool scrolling = m_scroller.isScrolling();
    m_scroller.toStart();
    updateHeights();
    // A set scrolling on goes on scrolling into the next song.
    m_scroller.setScrolling(scrolling);
    update();
}

void PerformanceView::transposeBy(int semitones)
{
    const std::optional<Song> &played = m_songs[m_song].song;
    if (!played)
        return;
    // Wraps within an octave: from +6 one step up gives (7 + 17) % 12 - 5 = -5, and from -5 one
    // step down gives (-6 + 17) % 12 - 5 = 6. The inner + 12 keeps the left side of % from being
    // negative.
    const int wanted = ((m_transposition + semitones) % 12 + 12 + 5) % 12 - 5; // -5 .. +6
    // Starts from the song as written, not from the last result, so repeated steps do not add up
    // their respellings.
    Song moved = *played;
    transposeSong(moved, wanted);
    std::shared_ptr<const ChordSheetDocument> sheet;
    try {
        // Built into a local first: if the build throws, sheet, transposition and position still
        // belong together.
        sheet = std::make_shared<ChordSheetDocument>(
            buildChordSheetPdf(moved, PdfLayoutSettings::fromSong(moved)));
    } catch (const std::exception &) {
        return; // the sheet as it was stays
    }
    // The same share of the song stays on screen.
    const double share =
        m_scroller.maxPosition() > 0 ? m_scroller.position() / m_scroller.maxPosition() : 0;
    m_transposition = wanted;
    m_sheet = std::move(sheet);
    updateHeights();
    // No repaint is asked for here; keyPressEvent does that after its switch.
    m_scroller.setPosition(share * m_scroller.maxPosition());
}

// A false from the scroller means it had nowhere left to turn, and the next song is tried.
void PerformanceView::turnForward()
{
    if (!m_scroller.turnForward())
        showSong(m_song + 1);
}

PerformanceView::~PerformanceView() = default;

void PerformanceView::openOn(QScreen *screen)
{
    // Without a screen the window opens wherever the platform puts it.
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    showFullScreen();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void PerformanceView::setStageLayout(StageLayout layout)
{
    // At 600 of 1200 the share is 0.5, and if the new layout allows only 500, the position becomes
    // 250. A song that fits on the screen has a maximum of 0, which must not be divided by.
    const double share =
        m_scroller.maxPosition() > 0 ? m_scroller.position() / m_scroller.maxPosition() : 0;
    m_layout = layout;
    updateHeights();
    m_scroller.setPosition(share * m_scroller.maxPosition());
    update();
}

void PerformanceView::updateHeights()
{
    // Comes first, as the heights below and repeatPositions read the new scale and pitch.
    m_geometry = StageGeometry::of(m_layout, size(), ChordSheetLayout::pageSize());
    const int pages = m_sheet ? m_sheet->pageCount() : 0;
    const double scale = m_geometry.scale;
    const double pageHeight = ChordSheetLayout::pageSize().height() * scale;
    // The strip ends under the song's last row, not at the foot of its
    // last page: the last screen shows the song's end, not blank paper.
    double lastPage = m_geometry.wholePages() ? m_geometry.pitch : pageHeight;
    if (pages > 0 && !m_geometry.wholePages()) {
        double bottom = 0;
        for (const SheetRow &row : m_sheet->layout.pages.last().rows) {
            // Rows with a negative line stand for no line of the song and do not count towards its
            // end. If the last page has no others, bottom stays 0 and the page counts in full.
            if (row.line >= 0)
                bottom = std::max(bottom, row.box.bottom());
        }
        // Row boxes are in points, so the 36 of space below is added before scaling: a bottom of
        // 300 at scale 2 gives 672 pixels, capped at the page's height.
        if (bottom > 0)
            lastPage = std::min(pageHeight, (bottom + 36) * scale);
    }
    // Three pages at a pitch of 1000 with 400 used on the last make 2400. Both columns count as
    // one screenful, so a turn moves past what the two show together.
    m_scroller.setHeights(pages > 0 ? (pages - 1) * m_geometry.pitch + lastPage : 0,
                          m_geometry.columns * m_geometry.window);
    m_scroller.setKeptOnTurn(m_geometry.wholePages() ? 0 : PerformanceScroller::keptOnTurn);
    m_scroller.setDuration(m_seconds);
    m_scroller.setHolds(repeatPositions());
}

QList<double> PerformanceView::repeatPositions() const
{
    QList<double> positions;
    const std::optional<Song> &song = m_songs[m_song].song;
    if (!m_sheet || !song)
        return positions;
    for (int page = 0; page < m_sheet->pageCount(); ++page) {
        for (const SheetRow &row : m_sheet->layout.pages[page].rows) {
            // The bounds check guards the index into the song as written, while the sheet may be a
            // transposed build; the two match only as long as transposing keeps the lines in
            // place.
            if (row.line < 0 || row.line >= song->lines.size() ||
                !marksARepeat(song->lines[row.line]))
                continue;
            // Page index 1 at pitch 1000, with a row top of 100 at scale 2, lies at 1200; with a
            // window of 900 the hold comes 270 earlier, at 930. Repeats near the song's start hold
            // at 0.
            const double at = page * m_geometry.pitch + row.box.top() * m_geometry.scale;
            positions.append(std::max(0.0, at - readingLine * m_geometry.window));
        }
    }
    return positions;
}

void PerformanceView::resizeEvent(QResizeEvent *event)
{
    // Where the screen was, kept as a share of the song.
    const double share =
        m_scroller.maxPosition() > 0 ? m_scroller.position() / m_scroller.maxPosition() : 0;
    QWidget::resizeEvent(event);
    // size() is already the new one here, so the geometry comes out for the new screen.
    updateHeights();
    m_scroller.setPosition(share * m_scroller.maxPosition());
}

QString PerformanceView::cornerText() const
{
    // A song that fits on the screen has nothing left to scroll and reads 100 %.
    const int percent =
        m_scroller.maxPosition() > 0
            ? int(std::round(100 * m_scroller.position() / m_scroller.maxPosition()))
            : 100;
    QString text = QStringLiteral("%1  \u00B7  %2 %")
                       .arg(QTime::currentTime().toString(u"HH:mm"))
                       .arg(percent);
    if (m_scroller.isScrolling())
        text += QStringLiteral("  \u00B7  scrolling");
    // Being held is the more urgent news and takes the place of the general note that repeats are
    // waited at.
    if (m_scroller.isHeld())
        text += QStringLiteral("  \u00B7  waiting at a repeat: A goes on");
    else if (m_scroller.holdsAtRepeats())
        text += QStringLiteral("  \u00B7  waits at repeats");
    if (m_scroller.halfTurns())
        text += QStringLiteral("  \u00B7  half turns");
    if (m_layout == StageLayout::TwoColumns)
        text += QStringLiteral("  \u00B7  two columns");
    else if (m_layout == StageLayout::TwoPages)
        text += QStringLiteral("  \u00B7  two pages");
    // Only the plus needs adding, as a negative number brings its own sign: +3, -2.
    if (m_transposition != 0)
        text += QStringLiteral("  \u00B7  %1%2")
                    .arg(m_transposition > 0 ? "+" : "")
                    .arg(m_transposition);
    if (m_songs.size() > 1) {
        text += QStringLiteral("  \u00B7  %1 / %2").arg(m_song + 1).arg(m_songs.size());
        if (m_song + 1 < m_songs.size())
            text += QStringLiteral("  \u00B7  next: ") + m_songs[m_song + 1].title;
    }
    return text;
}

void PerformanceView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QColor ground = m_dark ? Qt::black : Qt::white;
    // Done before the early return, so a view without a sheet is still painted.
    painter.fillRect(event->rect(), ground);
    if (!m_sheet)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = m_geometry.scale;
    const QSizeF pageSize = ChordSheetLayout::pageSize() * scale;
    const ChordSheetPainter sheetPainter(*m_sheet->font);
    for (int column = 0; column < m_geometry.columns; ++column) {
        // Each column shows the strip from where the one before ends.
        const QRectF shown = m_geometry.columnRects[column];
        // With a window of 900 and the position at 500, the second column starts at 1400 of the
        // strip; a page that begins at 1000 then has its top at -400 in that column.
        const double stripTop = m_scroller.position() + column * m_geometry.window;
        painter.save();
        painter.setClipRect(shown);
        for (int i = 0; i < m_sheet->pageCount(); ++i) {
            const double top = m_geometry.top + i * m_geometry.pitch - stripTop;
            const QRectF page(QPointF(shown.left(), top), pageSize);
            if (page.bottom() < shown.top())
                continue;
            // Tops grow with the index, so no later page can be in view either.
            if (page.top() > shown.bottom())
                break;
            painter.save();
            painter.fillRect(page, Qt::white);
            painter.translate(page.topLeft());
            // Intersected with the column's clip, so that a page paints neither into the gap nor
            // into the other column.
            painter.setClipRect(QRectF(QPointF(0, 0), page.size()), Qt::IntersectClip);
            try {
                sheetPainter.paintPage(m_sheet->layout.pages[i], m_sheet->layout.fonts, painter,
                                       scale);
            } catch (const std::exception &) {
                // The font went missing: the page stays blank.
            }
            painter.restore();
            if (m_dark) {
                // White on black: the page turned over, colours and all.
                painter.save();
                // Difference with white turns each channel c into 255 - c: paper becomes black
                // like the ground, and (200, 30, 30) becomes (55, 225, 225). It works only over a
                // page already painted, so it comes last.
                painter.setCompositionMode(QPainter::CompositionMode_Difference);
                painter.fillRect(page, Qt::white);
                painter.restore();
            }
        }
        painter.restore();
    }
    QFont corner = font();
    // A sixtieth of the height, 18 pixels on a screen 1080 high, but not below 12.
    corner.setPixelSize(std::max(12, height() / 60));
    painter.setFont(corner);
    painter.setPen(m_dark ? QColor(170, 170, 170) : QColor(90, 90, 90));
    painter.drawText(rect().adjusted(0, 0, -margin, -margin / 3), Qt::AlignRight | Qt::AlignBottom,
                     cornerText());
}

void PerformanceView::advance()
{
    // The time really passed drives the scroll, so a late frame makes a longer step instead of
    // slowing the song.
    const qint64 elapsed = m_sinceFrame.restart();
    m_scroller.tick(double(elapsed));
    // Pausing with A only tells the scroller; the timer is stopped here, on the next frame.
    if (!m_scroller.isScrolling())
        m_frames.stop();
    update();
}

void PerformanceView::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Space:
        if (shift)
            m_scroller.turnBack();
        else
            turnForward();
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Period:
        turnForward();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_B:
        // Back past a song's top: the song before, at its top.
        if (!m_scroller.turnBack())
            showSong(m_song - 1);
        break;
    case Qt::Key_Home:
        m_scroller.toStart();
        break;
    case Qt::Key_H:
        m_scroller.setHalfTurns(!m_scroller.halfTurns());
        break;
    case Qt::Key_T:
        m_dark = !m_dark;
        break;
    case Qt::Key_L:
        setStageLayout(m_layout == StageLayout::OneColumn    ? StageLayout::TwoColumns
                       : m_layout == StageLayout::TwoColumns ? StageLayout::TwoPages
                                                             : StageLayout::OneColumn);
        break;
    case Qt::Key_R:
        m_scroller.setHoldAtRepeats(!m_scroller.holdsAtRepeats());
        break;
    case Qt::Key_A:
    case Qt::Key_S:
        m_scroller.setScrolling(!m_scroller.isScrolling());
        if (m_scroller.isScrolling()) {
            // Restarted, or the first frame would count the whole pause as time scrolled.
            m_sinceFrame.start();
            m_frames.start();
        }
        break;
    case Qt::Key_Plus:
    // On many keyboards plus is Shift with this key, so it works without Shift too.
    case Qt::Key_Equal:
        m_scroller.faster();
        break;
    case Qt::Key_Minus:
        m_scroller.slower();
        break;
    case Qt::Key_BracketRight:
        transposeBy(1);
        break;
    case Qt::Key_BracketLeft:
        transposeBy(-1);
        break;
    case Qt::Key_Escape:
    case Qt::Key_F11:
        // The view is deleted on close, so this returns without asking for a repaint.
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void PerformanceView::closeEvent(QCloseEvent *event)
{
    m_frames.stop();
    // Sent while the view is still whole: the receiver reads the layout and the repeat setting
    // from it.
    emit closed();
    QWidget::closeEvent(event);
}

} // namespace plimsy
