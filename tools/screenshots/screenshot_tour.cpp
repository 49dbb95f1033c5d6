// Walks the app through the states worth looking at and saves a screenshot
// of the whole screen for each, in the light and the dark theme. Run it
// under Xvfb: tools/screenshots/take_screenshots.sh OUT_DIR
#include "app_fonts.h"
#include "chord_editor_controller.h"
#include "chord_editor_window.h"
#include "format/song_file.h"
#include "platform/preferences_store.h"
#include "plimsy_chord_app.h"
#include "widgets/window/app_bar.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace plimsy;

namespace {

// Stores nothing: reads return nullopt, as if no preference had ever been saved, and writes are
// dropped. A run therefore neither depends on the user's own settings nor changes them.
class MemoryPreferences : public PreferencesStore
{
public:
    std::optional<bool> boolValue(const QString &) const override { return std::nullopt; }
    std::optional<QString> textValue(const QString &) const override { return std::nullopt; }
    void setBool(const QString &, bool) override {}
    void setText(const QString &, const QString &) override {}
};

// Set by main before the first shoot(), which builds its paths from it.
QString outputDir;

// Runs the event loop for settleMs so that pending paints and timers are handled, then grabs the
// screen. Pass 0 to catch a state that would be gone after the default wait.
void shoot(const QString &name, int settleMs = 250)
{
    QTest::qWait(settleMs);
    // Window id 0 means the whole screen, so menus and dialogs, which are windows of their own,
    // are in the picture too.
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = QDir(outputDir).filePath(name + QStringLiteral(".png"));
    shot.save(path);
    std::printf("%s\n", qPrintable(path));
}

// Mixes English, Japanese and accented French lyrics, so one sheet shows how the fonts cope with
// each.
Song dozenLines()
{
    Song song;
    song.title = QStringLiteral("Spring Rain");
    song.lyricist = QStringLiteral("Ann Writer");
    song.composer = QStringLiteral("Bob Composer");
    const QStringList lyrics{"When the morning comes around",  "and the river sings along",
                             "I will walk beside the water",   "where the swallows fly",
                             "さくら さくら やよいの空は",     "見わたす限り",
                             "Every little thing you told me", "is still ringing true",
                             "Hold on to the night",           "hold on to the light",
                             "café au lait, s'il vous plaît",  "la la la"};
    for (const QString &text : lyrics)
        song.lines.append(LyricLine(text, {{"C", 0}, {"G", 4}}));
    // Index 6 is the seventh lyric, "Every little thing you told me", which leaves six lines
    // before the break and six from it on.
    song.lines[6].isColumnBreak = true;
    return song;
}

// Each step starts from the state the one before it left, so reordering them changes the pictures.
// The numbers in the file names don't follow the shooting order: 08 to 12 are taken before 04 to
// 07.
void tour(PlimsyChordApp &root, const QString &theme, const QTemporaryDir &files)
{
    ChordEditorWindow &window = root.window();
    ChordEditorController &editor = window.controller();

    window.skipSplash();
    const QString emptyPath = files.filePath(QStringLiteral("empty.plx"));
    saveSongFile(emptyPath, Song());
    editor.openPath(emptyPath); // like New, without the discard guard
    window.appBar()->setFocus();
    shoot(theme + QStringLiteral("-02-empty-song"));

    const QString songPath = files.filePath(QStringLiteral("Spring Rain.plx"));
    saveSongFile(songPath, dozenLines());
    editor.openPath(songPath);
    shoot(theme + QStringLiteral("-03-dozen-lines"));

    // The sheet in two columns, a sheet that cannot be laid out, a long one.
    editor.setTwoColumns(true);
    // Sheet pictures wait 900 ms instead of 250, because the preview is still being built after
    // the call returns.
    shoot(theme + QStringLiteral("-08-two-columns"), 900);
    editor.setTwoColumns(false);

    // The 12 lines plus 28 more make 40, and the column break at index 6 is kept.
    Song longSong = dozenLines();
    longSong.title = QStringLiteral("Long Song");
    for (int i = 0; i < 28; ++i)
        longSong.lines.append(
            LyricLine(QStringLiteral("and on and on the song goes %1").arg(i + 1), {{"Am7", 4}}));
    const QString longPath = files.filePath(QStringLiteral("Long Song.plx"));
    saveSongFile(longPath, longSong);
    editor.openPath(longPath);
    shoot(theme + QStringLiteral("-09-three-pages-tip"), 900);
    editor.setTwoColumns(true);
    shoot(theme + QStringLiteral("-10-columns-overflow"), 900);
    editor.setTwoColumns(false);
    QTest::qWait(900);
    // The busy badge over the previous sheet, caught before the build ends.
    editor.preview().build();
    // Paints at once instead of queueing an update, so the badge is on screen for the shot with no
    // settling time.
    window.repaint();
    shoot(theme + QStringLiteral("-11-busy-badge"), 0);
    QTest::qWait(500);

    // Armed before printSong(), so that it fires from the dialog's own event loop and closes the
    // dialog, letting the call return. The lambda holds references to locals and must run before
    // tour() ends.
    QTimer::singleShot(800, [&] {
        shoot(theme + QStringLiteral("-12-print-dialog"), 0);
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    editor.printSong();
    editor.openPath(songPath);

    QMenu *menu = window.appBar()->fileMenu();
    // popup() returns at once, unlike exec(), so the shot can follow in plain sequence. It takes
    // screen coordinates, hence mapToGlobal().
    menu->popup(window.appBar()->mapToGlobal(QPoint(8, 52)));
    shoot(theme + QStringLiteral("-04-file-menu"));
    menu->close();

    editor.beginEditingTitle();
    shoot(theme + QStringLiteral("-05-editing-title"));
    // The changed title leaves unsaved work, which is what makes newFile() below ask before
    // discarding.
    editor.commitTitle(QStringLiteral("Spring Rain (demo)"));

    // The discard guard is modal: take its picture from inside its loop.
    QTimer::singleShot(400, [&] {
        shoot(theme + QStringLiteral("-06-discard-guard"));
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    editor.newFile();

    const QString broken = files.filePath(QStringLiteral("broken.plx"));
    QFile file(broken);
    file.open(QIODevice::WriteOnly);
    file.write("{ not a song");
    // Closing flushes the buffered bytes, so openPath() reads the malformed text and not an empty
    // file.
    file.close();
    editor.openPath(broken);
    shoot(theme + QStringLiteral("-07-failed-open"));
    QTest::qWait(4200); // let the message go before the next state
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    outputDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outputDir);
    registerAppFonts();

    // Declared before root and so destroyed after it: the songs and the recovery path stay in
    // place for as long as the app lives.
    QTemporaryDir files;
    MemoryPreferences preferences;
    PlimsyChordApp root(app, preferences, false, files.filePath(QStringLiteral("recovery")));
    root.window().move(0, 0);
    root.window().resize(1400, 860);
    root.window().show();
    shoot(QStringLiteral("light-01-splash"));
    tour(root, QStringLiteral("light"), files);
    // The second pass reuses the same window and song paths; only the theme prefix keeps its
    // pictures from overwriting the first set.
    root.toggleTheme();
    tour(root, QStringLiteral("dark"), files);
    return 0;
}
