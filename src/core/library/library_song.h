#pragma once

#include <QString>
#include <QStringList>

namespace plimsy {

// One song of the library as its index holds it: what the list shows and
// what the search looks through.
struct LibrarySong
{
    QString path;
    QString title;
    QString artist;
    QString key; // "Bb", "F#m", or empty
    int capo = 0;
    int bpm = 0;
    QString time; // "3/4", or empty
    QStringList tags;
    QString firstLine;

    friend bool operator==(const LibrarySong &, const LibrarySong &) = default;
};

} // namespace plimsy
