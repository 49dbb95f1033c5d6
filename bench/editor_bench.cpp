// Figures for editing a large song in the real window (offscreen): one edit
// is the snapshot, the autosave and the screen update of what changed.
#include "bench_songs.h"
#include "chord_editor_controller.h"
#include "chord_editor_window.h"
#include "format/song_file.h"
#include "platform/settings_preferences_store.h"
#include "plimsy_chord_app.h"

#include <benchmark/benchmark.h>
#include <QApplication>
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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
