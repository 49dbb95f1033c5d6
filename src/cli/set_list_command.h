#pragma once

#include <QStringList>

namespace plimsy {

// plimsy-chord set-list SET.plxset -o LIST.pdf: the set list for the floor,
// one page in large type. A song that cannot be read is named with its
// reason (on the page and on standard error) and the list is written all
// the same (exit 2).
class SetListCommand
{
public:
    enum ExitStatus { Written = 0, BadInput = 1, WrittenWithProblems = 2, BadUsage = 2 };

    // `arguments`: the program name, "set-list", then the rest.
    static int run(const QStringList &arguments);
    static QString helpText();
};

} // namespace plimsy
