#pragma once

#include <QStringList>

namespace plimsy {

// plimsy-chord book FILES… -o BOOK.pdf: many songs (song files, ChordPro
// files, charts) as one PDF with contents, outline and page numbers. A file
// that cannot be read is named on standard error and left out (exit 2,
// "written with problems"); --strict then writes nothing (exit 1).
class BookCommand
{
public:
    enum ExitStatus { Written = 0, BadInput = 1, WrittenWithProblems = 2, BadUsage = 2 };

    // `arguments`: the program name, "book", then the rest.
    static int run(const QStringList &arguments);
    static QString helpText();
};

} // namespace plimsy
