// Figures for editing a large song in the real window (offscreen): one edit
// is the snapshot, the autosave and the screen update of what changed.
#include "bench_songs.h"
#include "chord_editor_controller.h"
#include "chord_editor_window.h"
#include "format/song_file.h"
#include "platform/settings_preferences_store.h"
#include "plimsy_chord_app.h"
#include "widgets/chord_row.h"
#include "widgets/line_list_view.h"
#include "widgets/lyric_line_card.h"
#include "widgets/pdf_preview_panel.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QSettings>
#include <QTemporaryDir>

using namespace plimsy;

namespace {

PlimsyChordApp *root = nullptr;
QString largeSongPath;

ChordEditorController &editor()
{
    return root->window().controller();
}

void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(); // deferred deletes, layout requests
    QApplication::processEvents();
}

void openLargeSong()
{
    editor().openPath(largeSongPath);
    settle();
}

void editOneLine(benchmark::State &state)
{
    openLargeSong();
    int round = 0;
    for (auto _ : state) {
        editor().setLineLyrics(250, (round++ % 2) ? QStringLiteral("first text")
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
        editor().undo();
        settle();
    }
}
BENCHMARK(addLineAndUndo)->Unit(benchmark::kMillisecond);

void openFiveHundredLines(benchmark::State &state)
{
    for (auto _ : state) {
        openLargeSong();
    }
}
BENCHMARK(openFiveHundredLines)->Unit(benchmark::kMillisecond)->Iterations(5);

// A chord dragged over one line of a 500-line song: each pointer move asks
// the line for the index under the pointer and moves its marker.
void hoverChordOverALine(benchmark::State &state)
{
    openLargeSong();
    LyricLineCard *card = root->window().findChild<LineListView *>()->card(250);
    QMimeData mime;
    mime.setText(QStringLiteral("F#m7/C#"));
    QDragEnterEvent enter(QPoint(60, 30), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(card, &enter);
    int x = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            QDragMoveEvent move(QPoint(60 + (x++ % 400), 30), Qt::CopyAction, &mime, Qt::LeftButton,
                                Qt::NoModifier);
            QApplication::sendEvent(card, &move);
        }
        settle();
    }
    QDragLeaveEvent leave;
    QApplication::sendEvent(card, &leave);
    state.counters["moves"] =
        benchmark::Counter(1000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(hoverChordOverALine)->Unit(benchmark::kMillisecond);

// Moving a chip across a line: 1,000 pointer moves, each crossing characters.
void moveChipAcrossALine(benchmark::State &state)
{
    openLargeSong();
    LyricLineCard *card = root->window().findChild<LineListView *>()->card(250);
    ChordRow *row = card->chordRow();
    const QWidget *chip = card->findChild<QWidget *>(QStringLiteral("lineChordChip"));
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

// From the debounce firing to the first page's pixels: the build on the
// worker, loading the new document and rendering page 1 at the pane's width.
void previewToFirstPage(benchmark::State &state, const QString &songName)
{
    const QString path = QDir(QFileInfo(largeSongPath).path()).filePath(songName + ".plx");
    editor().openPath(path);
    PdfPreviewPanel *panel = root->window().previewPanel();
    for (auto _ : state) {
        const int loaded = panel->loadedSheets();
        editor().generatePreview();
        while (panel->loadedSheets() == loaded)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QSizeF page = panel->document()->pagePointSize(0);
        const int width = panel->width() * panel->devicePixelRatio();
        const QImage image =
            panel->document()->render(0, QSize(width, int(width * page.height() / page.width())));
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    largeSongPath = settingsDir.filePath(QStringLiteral("large.plx"));
    saveSongFile(largeSongPath, bench::generatedSong(500, 4));

    SettingsPreferencesStore preferences;
    PlimsyChordApp chordApp(app, preferences, false);
    root = &chordApp;
    chordApp.window().skipSplash();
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
