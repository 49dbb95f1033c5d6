#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plimsy {

struct CliInvocation;

// plimsy-chord: thin glue between the command line and the core. Every
// failure ends in exactly one "plimsy-chord: " line on standard error and
// leaves the output path untouched.
class CommandLineTool
{
public:
    enum ExitStatus { Success = 0, BadInput = 1, BadUsage = 2 };

    int run(const QStringList &arguments);

private:
    int runCommand(const CliInvocation &invocation);
    int transpose(const CliInvocation &invocation);
    int randomize(const CliInvocation &invocation);
    int exportText(const CliInvocation &invocation);
    int importText(const CliInvocation &invocation);
    int importSongFile(const CliInvocation &invocation);
    int exportSongFile(const CliInvocation &invocation);
    int check(const CliInvocation &invocation);
    int render(const CliInvocation &invocation);
    int guessKey(const CliInvocation &invocation);

    // Writes to the -o path atomically, or to standard output.
    int writeOutput(const CliInvocation &invocation, const QByteArray &bytes);
    // The fingerings of a chord symbol: frets then fingers, one line each.
    int showFingerings(const CliInvocation &invocation);
    int fail(ExitStatus status, const QString &message);
};

} // namespace plimsy
