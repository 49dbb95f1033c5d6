#pragma once

#include "platform/instance_launcher.h"

namespace plimsy {

// Another window is another run of this program, given the recovery file
// to restore ("--recover ID").
class ProcessInstanceLauncher : public InstanceLauncher
{
public:
    static inline const QString recoverOption = QStringLiteral("recover");

    bool openRecovered(const QString &id) override;
};

} // namespace plimsy
