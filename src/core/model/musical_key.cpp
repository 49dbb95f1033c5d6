#include "musical_key.h"

#include <array>

namespace plimsy {

std::optional<MusicalKey> MusicalKey::fromName(QStringView name)
{
    static const std::array<const char16_t *, 15> majors{u"C",  u"G",  u"D",  u"A",  u"E",
                                                         u"B",  u"F#", u"C#", u"F",  u"Bb",
                                                         u"Eb", u"Ab", u"Db", u"Gb", u"Cb"};
    static const std::array<const char16_t *, 15> minors{u"A",  u"E",  u"B",  u"F#", u"C#",
                                                         u"G#", u"D#", u"A#", u"D",  u"G",
                                                         u"C",  u"F",  u"Bb", u"Eb", u"Ab"};
    const bool minor = name.endsWith(u'm');
    const QStringView tonic = minor ? name.chopped(1) : name;
    for (const char16_t *candidate : minor ? minors : majors) {
        if (tonic == QStringView(candidate))
            return MusicalKey{tonic.toString(), minor};
    }
    return std::nullopt;
}

} // namespace plimsy
