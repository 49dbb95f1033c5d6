/*
 * Starts a detached second run of this program, with "--recover" and the id as two separate
 * arguments, the form songArgument() skips.
 */
#include "process_instance_launcher.h"

#include <QCoreApplication>
#include <QProcess>

namespace plimsy {

bool ProcessInstanceLauncher::openRecovered(const QString &id)
{
    return QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                   {QStringLiteral("--") + recoverOption, id});
}

} // namespace plimsy
