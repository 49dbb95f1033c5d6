#include "app_fonts.h"
#include "chord_editor_controller.h"
#include "chord_editor_window.h"
#include "file_commands.h"
#include "io/native_path.h"
#include "platform/settings_preferences_store.h"
#include "plimsy_chord_app.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {
// The song named on the command line, as the system gave its bytes: a name
// that is not valid UTF-8 must still open (Qt's own decoding would lose it).
QString songArgument(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            return plimsy::pathFromNativeBytes(argv[i]);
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
    parser.process(app);

    plimsy::SettingsPreferencesStore preferences;
    const bool dark = preferences.boolValue(plimsy::PlimsyChordApp::darkModeKey).value_or(false);
    plimsy::PlimsyChordApp root(app, preferences, dark);
    root.window().show();
    // Work the last run left in no file comes first; a song named on the
    // command line opens when that work is not restored.
    const bool restored = root.window().controller().offerRecovery();
    if (!restored && !parser.positionalArguments().isEmpty())
        root.window().controller().files().openPath(songArgument(argc, argv));
    return app.exec();
}
