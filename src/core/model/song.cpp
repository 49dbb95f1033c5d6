#include "song.h"

#include <algorithm>

namespace plimsy {

bool Song::hasChords() const
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const LyricLine &line) { return !line.chords.isEmpty(); });
}

} // namespace plimsy
