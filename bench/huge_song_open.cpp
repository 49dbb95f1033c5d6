// Opens one song in the real window (offscreen) and prints how long it took
// until the window had painted the song's lines and its first preview page,
// and the process's peak memory. Compare with `plimsy-chord render` of the
// same song (bench/huge_song_bench.sh runs both).
// Usage: plimsy-huge-song-open SONG
#include "chord_editor_controller.h"
#include "chord_editor_window.h"
#include "file_commands.h"
#include "platform/settings_preferences_store.h"
#include "plimsy_chord_app.h"
#include "preview_scheduler.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <sys/resource.h>

using namespace plimsy;

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SONG\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    SettingsPreferencesStore preferences;
    PlimsyChordApp root(app, preferences, false, settingsDir.filePath(QStringLiteral("recovery")));
    ChordEditorWindow &window = root.window();
    window.skipSplash();
    window.resize(ChordEditorWindow::preferredWindowSize);
    window.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    ChordEditorController &editor = window.controller();
    if (!editor.files().openPath(QString::fromLocal8Bit(argv[1])))
        return 1;
    window.repaint();
    const qint64 opened = clock.elapsed();
    // The preview's debounce and build, then its first paint.
    editor.preview().schedule();
    while (!editor.preview().sheet() && editor.preview().error().isEmpty())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
    window.repaint();
    const qint64 previewed = clock.elapsed();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("opened and painted %lld ms, preview shown %lld ms, peak memory %ld MB\n",
                static_cast<long long>(opened), static_cast<long long>(previewed),
                usage.ru_maxrss / 1024);
    return 0;
}
