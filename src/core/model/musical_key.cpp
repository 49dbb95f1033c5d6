/*
 * Recognises key names by looking their tonic up in two fixed lists, one for major and one for
 * minor keys.
 */
#include "musical_key.h"

namespace plimsy {

const QStringList &MusicalKey::tonics(bool minor)
{
    // The lists run in parallel: entries at the same index share a key signature, as Eb major and
    // C minor do at index 10.
    static const QStringList majors{"C", "G",  "D",  "A",  "E",  "B",  "F#", "C#",
                                    "F", "Bb", "Eb", "Ab", "Db", "Gb", "Cb"};
    static const QStringList minors{"A", "E", "B", "F#", "C#", "G#", "D#", "A#",
                                    "D", "G", "C", "F",  "Bb", "Eb", "Ab"};
    return minor ? minors : majors;
}

std::optional<MusicalKey> MusicalKey::fromName(QStringView name)
{
    const bool minor = name.endsWith(u'm');
    const QStringView tonic = minor ? name.chopped(1) : name;
    // The comparison is exact, so "bb" is refused. "Dbm" is looked up as "Db" among the minors and
    // fails; a lone "m" leaves an empty tonic and fails too.
    if (!tonics(minor).contains(tonic))
        return std::nullopt;
    return MusicalKey{tonic.toString(), minor};
}

} // namespace plimsy
