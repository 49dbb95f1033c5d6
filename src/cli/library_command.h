#pragma once

#include <QStringList>

namespace plimsy {

// plimsy-chord library add DIR… | update | search QUERY… [--index FILE]:
// the song library's index from the command line, the same index the app
// keeps (or another with --index). A search prints one line per song: its
// path, title, artist and key, separated by tabs.
class LibraryCommand
{
public:
    enum ExitStatus { Done = 0, BadInput = 1, DoneWithProblems = 2, BadUsage = 2 };

    // `arguments`: the program name, "library", then the rest.
    static int run(const QStringList &arguments);
    static QString helpText();
};

} // namespace plimsy
