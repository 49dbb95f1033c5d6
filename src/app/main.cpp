#include "app_fonts.h"
#include "chord_editor_controller.h"
#include "chord_editor_window.h"
#include "file_commands.h"
#include "io/native_path.h"
#include "platform/process_instance_launcher.h"
#include "platform/settings_preferences_store.h"
#include "plimsy_chord_app.h"
#include "recovery_folder.h"
#include "widgets/perform/stage_desk.h"

#include <cstring>
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

namespace {
// The song named on the command line, as the system gave its bytes: a name
// that is not valid UTF-8 must still open (Qt's own decoding would lose it).
QString songArgument(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            return plimsy::pathFromNativeBytes(argv[i]);
        if (std::strcmp(argv[i], "--recover") == 0)
            ++i; // its value
    }
    return {};
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plimsy chord maker"));
    QApplication::setApplicationVersion(QStringLiteral(PLIMSY_VERSION));
    QApplication::setOrganizationName(QStringLiteral("plimsy"));
    QApplication::setDesktopFileName(QStringLiteral("plimsy-chord-maker"));

    plimsy::registerAppFonts();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Chord sheet editor for songwriters"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("song"),
                                 QStringLiteral("A song file (.plx) to open."));
    const QCommandLineOption recover(
        plimsy::ProcessInstanceLauncher::recoverOption,
        QStringLiteral("Restore the unsaved song of an ended window (used by Restore)."),
        QStringLiteral("id"));
    parser.addOption(recover);
    parser.process(app);

    plimsy::SettingsPreferencesStore preferences;
    const bool dark = preferences.boolValue(plimsy::PlimsyChordApp::darkModeKey).value_or(false);
    plimsy::PlimsyChordApp root(app, preferences, dark, plimsy::RecoveryFolder::defaultPath());
    root.window().show();
    plimsy::ChordEditorController &editor = root.window().controller();
    if (parser.isSet(recover)) {
        editor.restoreRecovered(parser.value(recover));
    } else {
        // The song given opens; unsaved work that ended windows left is
        // offered after it (restored into new windows, since this one holds
        // the song).
        if (!parser.positionalArguments().isEmpty())
            editor.files().openPath(songArgument(argc, argv));
        editor.offerRecovery();
    }
    // The library follows what changed on disk while the app was closed,
    // on its own thread, once the window has painted.
    QTimer::singleShot(1000, &root.window(),
                       [&root] { root.window().stageDesk().updateLibraryInBackground(); });
    return app.exec();
}
