#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <string>

namespace plimsy {

// A chord symbol placed over one character of a lyric line. The index counts
// UTF-16 code units of the line's text; values past the end are kept as they
// are because song files may hold them.
struct Chord
{
    QString symbol;
    qint64 charIndex = 0;

    friend bool operator==(const Chord &, const Chord &) = default;
};

} // namespace plimsy
