#include "command_line_tool.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plimsy-chord"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PLIMSY_VERSION));
    plimsy::CommandLineTool tool;
    return tool.run(QCoreApplication::arguments());
}
