/*
 * Checks the written form of a time signature and tells whether a song has a chord on at least one
 * line.
 */
#include "song.h"

#include <algorithm>

namespace plimsy {

bool isTimeSignature(const QString &text)
{
    const qsizetype slash = text.indexOf(u'/');
    // One or two characters are allowed on each side of the first slash.
    if (slash <= 0 || slash > 2 || text.size() - slash - 1 < 1 || text.size() - slash - 1 > 2)
        return false;
    bool beatsRead = false;
    bool valueRead = false;
    const int beats = text.left(slash).toInt(&beatsRead);
    const int value = text.mid(slash + 1).toInt(&valueRead);
    // toInt() alone would also take a sign or surrounding spaces, as in "+3/4".
    const bool digitsOnly = std::all_of(
        text.cbegin(), text.cend(), [](QChar c) { return c == u'/' || (c >= u'0' && c <= u'9'); });
    // A power of two shares no bit with the number below it: 8 & 7 is 0, but 6 & 5 is 4, so "6/6"
    // is refused.
    return digitsOnly && beatsRead && valueRead && beats >= 1 && beats <= 32 && value >= 1 &&
           value <= 32 && (value & (value - 1)) == 0;
}

bool Song::hasChords() const
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const LyricLine &line) { return !line.chords.isEmpty(); });
}

} // namespace plimsy
