#pragma once

#include "model/song.h"

#include <initializer_list>

namespace plimsy::testing {

// A song of these lyric lines, no chords.
inline Song songOf(std::initializer_list<const char *> lines)
{
    Song song;
    for (const char *text : lines)
        song.lines.append(LyricLine(QString::fromUtf8(text)));
    return song;
}

} // namespace plimsy::testing
