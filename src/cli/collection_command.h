#pragma once

#include <QStringList>

namespace plimsy {

// Whole collections at once: "import FILES... -d DIR" makes a song file of
// each (named after its title, never over an existing file: "Title (2).plx")
// and "export SONGS... --to FORMAT -d DIR" writes each song in another
// format. One line per file that cannot be done (FILE: reason); the others
// are done all the same, and the exit status is then 2.
class CollectionCommand
{
public:
    // Whether the arguments ask for a collection (import or export with -d).
    static bool wanted(const QStringList &arguments);
    static int run(const QStringList &arguments);
};

} // namespace plimsy
