// Figures for editing a large song (1,000 lines, 4,000 chords) in the real
// window (offscreen): one edit is the snapshot, the autosave and the screen
// update of what changed.
#include "bench_songs.h"
#include "chord_editor_controller.h"
#include "chord_editor_window.h"
#include "chordpro_text.h"
#include "file_commands.h"
#include "find_replace.h"
#include "format/song_file.h"
#include "header_editing.h"
#include "line_commands.h"
#include "platform/settings_preferences_store.h"
#include "plimsy_chord_app.h"
#include "preview_scheduler.h"
#include "sheet/chord_sheet_pdf.h"
#include "song_document.h"
#include "widgets/lines/chord_row.h"
#include "widgets/lines/line_list_view.h"
#include "widgets/lines/lyric_line_card.h"
#include "widgets/perform/performance_view.h"
#include "widgets/preview/pdf_preview_panel.h"
#include "widgets/preview/sheet_preview_view.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

using namespace plimsy;

namespace {

PlimsyChordApp *root = nullptr;
QString largeSongPath;
QString settingsPath;
constexpr int largeSongLines = 1000;
constexpr int busyLine = 500;

ChordEditorController &editor()
{
    return root->window().controller();
}

SongDocument &doc()
{
    return editor().document();
}

void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(); // deferred deletes, layout requests
    QApplication::processEvents();
}

void openLargeSong()
{
    editor().files().openPath(largeSongPath);
    settle();
}

// Until the preview of the open song is built: a build still running on
// the other core (after the edits of an earlier benchmark) is not what a
// benchmark of the list measures.
void waitForPreview()
{
    while (editor().preview().isBuilding())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();
}

LineListView *lineList()
{
    return root->window().findChild<LineListView *>();
}

// The card of the line the pointer benchmarks work on, scrolled on screen.
LyricLineCard *busyCard()
{
    lineList()->scrollToLine(busyLine);
    settle();
    return lineList()->card(busyLine);
}

void editOneLine(benchmark::State &state)
{
    openLargeSong();
    int round = 0;
    for (auto _ : state) {
        doc().setLineLyrics(busyLine, (round++ % 2) ? QStringLiteral("first text")
                                                    : QStringLiteral("second text"));
        settle();
    }
}
BENCHMARK(editOneLine)->Unit(benchmark::kMillisecond);

void addLineAndUndo(benchmark::State &state)
{
    openLargeSong();
    for (auto _ : state) {
        editor().addLine(QStringLiteral("one more line"));
        settle();
        doc().undo();
        settle();
    }
}
BENCHMARK(addLineAndUndo)->Unit(benchmark::kMillisecond);

// 500 lines with chords pasted into the open song from the clipboard (our
// own lines: read, size-checked, inserted, shown); the undo is not timed.
void pasteFiveHundredLines(benchmark::State &state)
{
    openLargeSong();
    QList<int> half;
    for (int i = 0; i < 500; ++i)
        half.append(i);
    const std::unique_ptr<QMimeData> mime = editor().lineCommands().copy(half);
    for (auto _ : state) {
        editor().lineCommands().paste(*mime, busyLine);
        settle();
        state.PauseTiming();
        doc().undo();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(pasteFiveHundredLines)->Unit(benchmark::kMillisecond);

// Replace All on every one of the 1,000 lines ("o" to "ou", two to three
// times a line, chords following), one undo step, with the list and the
// preview told.
void replaceAllThousandLines(benchmark::State &state)
{
    openLargeSong();
    FindReplace &find = editor().findReplace();
    for (auto _ : state) {
        find.setPattern(QStringLiteral("o"));
        if (find.replaceAll(QStringLiteral("ou")) < largeSongLines)
            state.SkipWithError("not every line replaced");
        settle();
        state.PauseTiming();
        doc().undo();
        settle();
        state.ResumeTiming();
    }
    find.setPattern(QString());
}
BENCHMARK(replaceAllThousandLines)->Unit(benchmark::kMillisecond);

// Each round opens a song whose every line is new to the editor: nothing it
// measured before helps.
void openThousandLines(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = QDir(settingsPath).filePath(QStringLiteral("fresh-%1.plx").arg(round));
        saveSongFile(path, bench::generatedSong(largeSongLines, 4, false, round++));
        state.ResumeTiming();
        editor().files().openPath(path);
        settle();
    }
}
BENCHMARK(openThousandLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first open of a run: a window that has never shown a line.
void openThousandLinesInANewWindow(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SettingsPreferencesStore preferences;
        auto fresh = std::make_unique<PlimsyChordApp>(*qApp, preferences, false,
                                                      settingsPath + QStringLiteral("/recovery"));
        fresh->window().skipSplash();
        fresh->window().resize(1280, 800);
        fresh->window().show();
        settle();
        state.ResumeTiming();
        fresh->window().controller().files().openPath(largeSongPath);
        settle();
        state.PauseTiming();
        fresh.reset();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(openThousandLinesInANewWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void transposeThousandLines(benchmark::State &state)
{
    openLargeSong();
    for (auto _ : state) {
        doc().transpose(1);
        settle();
    }
}
BENCHMARK(transposeThousandLines)->Unit(benchmark::kMillisecond);

void undoTranspose(benchmark::State &state)
{
    openLargeSong();
    for (auto _ : state) {
        state.PauseTiming();
        doc().transpose(1);
        settle();
        state.ResumeTiming();
        doc().undo();
        settle();
    }
}
BENCHMARK(undoTranspose)->Unit(benchmark::kMillisecond);

// The song as ChordPro text beside the cards: the text of the 1,000-line
// song written anew (what every edit elsewhere costs while it is shown)...
void songTextBuilt(benchmark::State &state)
{
    openLargeSong();
    ChordProText &text = editor().chordProText();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        text.setActive(false);
        state.ResumeTiming();
        text.setActive(true);
        benchmark::DoNotOptimize(text.text().size());
        ++round;
    }
    text.setActive(false);
}
BENCHMARK(songTextBuilt)->Unit(benchmark::kMillisecond);

// ...and a keystroke in it applied to the song and the cards (the pause
// skipped): the text read, the song replaced as one undo step.
void songTextKeystroke(benchmark::State &state)
{
    openLargeSong();
    ChordProText &text = editor().chordProText();
    text.setActive(true);
    const QString original = text.text();
    const qsizetype middle = original.indexOf(u'\n', original.size() / 2) + 1;
    int round = 0;
    for (auto _ : state) {
        QString typed = original;
        typed.insert(middle, (round++ % 2) ? QStringLiteral("a") : QStringLiteral("b"));
        text.edit(typed);
        text.applyNow();
        settle();
    }
    text.setActive(false);
}
BENCHMARK(songTextKeystroke)->Unit(benchmark::kMillisecond);

// The stage: the 1,000-line song's sheet full screen at 1280x800. A page
// turn is the key and the repaint of the new screen; an auto-scroll frame
// is a 60th of a second of scrolling and its repaint.
std::unique_ptr<PerformanceView> stageView()
{
    static const std::shared_ptr<const ChordSheetDocument> sheet = [] {
        const Song song = bench::generatedSong(largeSongLines, 4);
        return std::make_shared<ChordSheetDocument>(
            buildChordSheetPdf(song, PdfLayoutSettings::fromSong(song)));
    }();
    auto view = std::make_unique<PerformanceView>(QList<StageSong>{{"large", sheet, 600}});
    view->setAttribute(Qt::WA_DeleteOnClose, false);
    view->resize(1280, 800);
    view->show();
    settle();
    return view;
}

void stagePageTurn(benchmark::State &state)
{
    const std::unique_ptr<PerformanceView> view = stageView();
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, view->scroller().atEnd() ? Qt::Key_Home : Qt::Key_PageDown,
                      Qt::NoModifier);
        QApplication::sendEvent(view.get(), &key);
        view->repaint();
    }
}
BENCHMARK(stagePageTurn)->Unit(benchmark::kMillisecond);

void stageScrollFrame(benchmark::State &state)
{
    const std::unique_ptr<PerformanceView> view = stageView();
    QKeyEvent start(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &start);
    PerformanceScroller &scroller = view->scrollerForFrames();
    // The worst frame too: one over 16.7 ms is a frame dropped.
    double worst = 0;
    int dropped = 0;
    QElapsedTimer frame;
    for (auto _ : state) {
        frame.start();
        if (scroller.atEnd())
            scroller.toStart();
        scroller.setScrolling(true);
        scroller.tick(1000.0 / 60);
        view->repaint();
        const double ms = frame.nsecsElapsed() / 1e6;
        worst = std::max(worst, ms);
        dropped += ms > 1000.0 / 60;
    }
    state.counters["worst_ms"] = worst;
    state.counters["dropped"] = dropped;
}
BENCHMARK(stageScrollFrame)->Unit(benchmark::kMillisecond);

// PageDown on the focused list, back to the top at the end.
void scrollOnePage(benchmark::State &state)
{
    openLargeSong();
    waitForPreview();
    LineListView *list = lineList();
    QApplication::setActiveWindow(&root->window());
    list->setFocus();
    settle();
    if (!list->hasFocus()) {
        state.SkipWithError("the line list did not get the keyboard focus");
        return;
    }
    for (auto _ : state) {
        const bool atEnd =
            list->verticalScrollBar()->value() == list->verticalScrollBar()->maximum();
        QKeyEvent key(QEvent::KeyPress, atEnd ? Qt::Key_Home : Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(list, &key);
        settle();
    }
}
BENCHMARK(scrollOnePage)->Unit(benchmark::kMillisecond);

// A chord dragged over one line of a 500-line song: each pointer move asks
// the line for the index under the pointer and moves its marker.
void hoverChordOverALine(benchmark::State &state)
{
    openLargeSong();
    LyricLineCard *card = busyCard();
    QWidget *viewport = lineList()->viewport();
    const QPoint origin = card->mapTo(viewport, QPoint(0, 30));
    QMimeData mime;
    mime.setText(QStringLiteral("F#m7/C#"));
    QDragEnterEvent enter(origin + QPoint(60, 0), Qt::CopyAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    int x = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            QDragMoveEvent move(origin + QPoint(60 + (x++ % 400), 0), Qt::CopyAction, &mime,
                                Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        settle();
    }
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);
    state.counters["moves"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(hoverChordOverALine)->Unit(benchmark::kMillisecond);

// Moving a chip across a line: 1,000 pointer moves, each crossing characters.
void moveChipAcrossALine(benchmark::State &state)
{
    openLargeSong();
    LyricLineCard *card = busyCard();
    ChordRow *row = card->chordRow();
    const QWidget *chip = row->chip(1);
    const QPoint start = row->mapFrom(card, chip->geometry().center());
    QMouseEvent press(QEvent::MouseButtonPress, start, row->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &press);
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const QPoint at = start + QPoint(10 + (step++ % 300), 0);
            QMouseEvent move(QEvent::MouseMove, at, row->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(row, &move);
        }
        settle();
    }
    QMouseEvent release(QEvent::MouseButtonRelease, start, row->mapToGlobal(start), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(row, &release);
    state.counters["moves"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(moveChipAcrossALine)->Unit(benchmark::kMillisecond);

// From the debounce firing to the first page's pixels: the layout on the
// worker, then the preview painting what is in view (page 1) at the pane's
// width, as on screen.
void previewToFirstPage(benchmark::State &state, const QString &songName)
{
    const QString path = QDir(QFileInfo(largeSongPath).path()).filePath(songName + ".plx");
    editor().files().openPath(path);
    PdfPreviewPanel *panel = root->window().previewPanel();
    for (auto _ : state) {
        const int loaded = panel->loadedSheets();
        editor().preview().build();
        while (panel->loadedSheets() == loaded)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QWidget *pages = panel->sheetView()->viewport();
        pages->repaint();
        benchmark::DoNotOptimize(panel->sheetView()->paintedPages());
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    settingsPath = settingsDir.path();
    largeSongPath = settingsDir.filePath(QStringLiteral("large.plx"));
    saveSongFile(largeSongPath, bench::generatedSong(largeSongLines, 4));

    SettingsPreferencesStore preferences;
    PlimsyChordApp chordApp(app, preferences, false,
                            settingsDir.filePath(QStringLiteral("recovery")));
    root = &chordApp;
    chordApp.window().skipSplash();
    chordApp.window().resize(ChordEditorWindow::preferredWindowSize);
    chordApp.window().show();
    settle();

    for (const bench::BenchSong &entry : bench::sheetBenchSongs()) {
        const QString name = QString::fromLatin1(entry.name);
        if (name != u"typical" && name != u"long")
            continue;
        saveSongFile(settingsDir.filePath(name + ".plx"), entry.song);
        benchmark::RegisterBenchmark(("previewToFirstPage/" + name).toStdString().c_str(),
                                     previewToFirstPage, name)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
