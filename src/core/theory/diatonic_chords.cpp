/*
 * Builds the seven triads of a key by adding each degree's semitones to the tonic and spelling the
 * result in that key.
 */
#include "diatonic_chords.h"

#include "key_spelling.h"

namespace plimsy {

QStringList diatonicChords(const MusicalKey &key)
{
    struct Degree
    {
        int interval;
        const char16_t *quality;
    };
    static constexpr Degree major[] = {{0, u""}, {2, u"m"}, {4, u"m"},   {5, u""},
                                       {7, u""}, {9, u"m"}, {11, u"dim"}};
    static constexpr Degree minor[] = {{0, u"m"}, {2, u"dim"}, {3, u""}, {5, u"m"},
                                       {7, u"m"}, {8, u""},    {10, u""}};
    const int tonic = tonicPitchClass(key);
    QStringList chords;
    // In A minor the tonic is 9, so interval 3 wraps round to 0, C. Both tables need the same
    // length for the conditional to yield an array.
    for (const Degree &degree : key.minor ? minor : major)
        chords.append(spellPitch((tonic + degree.interval) % 12, key) +
                      QString::fromUtf16(degree.quality));
    return chords;
}

} // namespace plimsy
