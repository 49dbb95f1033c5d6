#include "command_line_tool.h"
#include "io/native_path.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <QCoreApplication>
#include <QGuiApplication>
#include <stdexcept>

namespace {
// The tool's standard error carries exactly one line per failure; Qt's own
// diagnostics (such as a missing XDG_RUNTIME_DIR) are not for its users.
void dropQtDiagnostics(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "plimsy-chord: %s\n", qPrintable(message));
        std::abort();
    }
}
} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(dropQtDiagnostics);
    // Only rendering needs fonts, and with them a GUI application; it never
    // shows anything, so it runs on the offscreen platform, display or not.
    bool renders = false;
    for (int i = 1; i < argc; ++i)
        renders = renders || std::strcmp(argv[i], "render") == 0 ||
                  std::strcmp(argv[i], "book") == 0 || std::strcmp(argv[i], "set-list") == 0;

    std::unique_ptr<QCoreApplication> app;
    if (renders) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("plimsy-chord"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PLIMSY_VERSION));
    plimsy::CommandLineTool tool;
    try {
        // The arguments as the system gave them: a file name that is not
        // valid UTF-8 must still name its file.
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(plimsy::pathFromNativeBytes(argv[i]));
        return tool.run(arguments);
    } catch (const std::bad_alloc &) {
        // Reported in the tool's one line, not as a crash.
        std::fputs("plimsy-chord: out of memory\n", stderr);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "plimsy-chord: %s\n", error.what());
    }
    return 1;
}
