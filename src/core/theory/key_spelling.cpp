/*
 * Spells pitch classes by working on two things at once, a letter index from C = 0 to B = 6 and a
 * pitch from 0 to 11. Every key is turned into its relative major, whose scale gives each degree
 * one letter; the accidental follows from the distance between that letter's natural pitch and the
 * wanted pitch. Pitches that get no name this way fall back to a table chosen by the key's side.
 * Chord transposition shifts root and bass separately and passes both through this spelling.
 */
#include "key_spelling.h"

#include "music_theory.h"

#include <array>

namespace plimsy {

namespace {

constexpr std::array<char16_t, 7> letters{u'C', u'D', u'E', u'F', u'G', u'A', u'B'};
constexpr std::array<int, 7> naturalPitch{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> majorScaleSteps{0, 2, 4, 5, 7, 9, 11};

int reduced(qint64 pitch)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 becomes 11.
    // The 64-bit parameter lets callers add any int shift without overflow.
    return int((pitch % 12 + 12) % 12);
}

int letterIndex(QChar letter)
{
    for (int i = 0; i < 7; ++i) {
        if (letters[std::size_t(i)] == letter)
            return i;
    }
    return -1;
}

// The letter with the accidental that makes `pitch` (always a name of the
// note table); empty when that would take a double sharp or flat.
QString nameOn(int letter, int pitch)
{
    // Letter C with pitch 11 gives 11, one semitone below, so Cb; letter F with pitch 7 gives 2
    // and no name.
    const int offset = reduced(pitch - naturalPitch[std::size_t(letter)]);
    const QString name{QChar(letters[std::size_t(letter)])};
    if (offset == 0)
        return name;
    if (offset == 1)
        return name + u'#';
    if (offset == 11)
        return name + u'b';
    return {};
}

enum class Side { None, Sharps, Flats };

struct MajorTonic
{
    int letter;
    int pitch;
};

MajorTonic relativeMajor(const MusicalKey &key)
{
    const int letter = letterIndex(key.tonic.isEmpty() ? QChar(u'C') : key.tonic[0]);
    const int pitch = tonicPitchClass(key);
    if (!key.minor)
        return {std::max(letter, 0), pitch};
    // A minor third up is two letters and three semitones: A minor (letter 5, pitch 9) becomes
    // letter 0, pitch 0, which is C.
    return {(std::max(letter, 0) + 2) % 7, reduced(pitch + 3)};
}

Side sideOf(const MusicalKey &key)
{
    const MajorTonic major = relativeMajor(key);
    const QString name = nameOn(major.letter, major.pitch);
    if (name == u"C")
        return Side::None;
    // F major has a flat in its scale but none in its name, so it needs its own test.
    if (name.endsWith(u'b') || name == u"F")
        return Side::Flats;
    return Side::Sharps;
}

const std::array<QString, 12> &sideNames(Side side)
{
    static const std::array<QString, 12> sharps{"C",  "C#", "D",  "D#", "E",  "F",
                                                "F#", "G",  "G#", "A",  "A#", "B"};
    static const std::array<QString, 12> flats{"C",  "Db", "D",  "Eb", "E",  "F",
                                               "Gb", "G",  "Ab", "A",  "Bb", "B"};
    static const std::array<QString, 12> fixed{"C",  "C#", "D",  "Eb", "E",  "F",
                                               "F#", "G",  "Ab", "A",  "Bb", "B"};
    return side == Side::Sharps ? sharps : side == Side::Flats ? flats : fixed;
}

QString transposeNoteInKey(const QString &text, int semitones, const MusicalKey &target)
{
    const auto note = leadingNoteName(text);
    if (!note)
        return text;
    return spellPitch(reduced(qint64(note->pitchClass) + semitones), target);
}

QString transposeRootInKey(const QString &text, int semitones, const MusicalKey &target)
{
    const auto root = leadingNoteName(text);
    if (!root)
        return text;
    return spellPitch(reduced(qint64(root->pitchClass) + semitones), target) +
           text.mid(root->length);
}

} // namespace

int tonicPitchClass(const MusicalKey &key)
{
    const auto note = leadingNoteName(key.tonic);
    return note ? note->pitchClass : 0;
}

QString spellPitch(int pitchClass, const MusicalKey &key)
{
    const int pitch = reduced(pitchClass);
    const MajorTonic major = relativeMajor(key);
    for (int degree = 0; degree < 7; ++degree) {
        // In E major pitch 8 matches degree 2 (4 + 4), whose letter is G, and nameOn() makes it
        // G#.
        if (reduced(major.pitch + majorScaleSteps[std::size_t(degree)]) == pitch) {
            const QString name = nameOn((major.letter + degree) % 7, pitch);
            // In G# major the seventh degree is pitch 7 on the letter F, which would need a double
            // sharp. The search then goes on and the side table answers with G.
            if (!name.isEmpty())
                return name;
        }
    }
    if (key.minor) {
        // The raised seventh of harmonic minor: A/C# in D minor, not A/Db.
        const int tonicLetter = (major.letter + 5) % 7;
        // For D minor the relative major is F, letter 3, so the tonic letter is (3 + 5) % 7 = 1,
        // D. Pitch 2 + 11 = 1 then lands on letter 0 and becomes C#.
        const int tonic = tonicPitchClass(key);
        if (reduced(tonic + 11) == pitch) {
            const QString name = nameOn((tonicLetter + 6) % 7, pitch);
            if (!name.isEmpty())
                return name;
        }
    }
    return sideNames(sideOf(key))[std::size_t(pitch)];
}

MusicalKey keyAt(int pitchClass, bool minor)
{
    static const std::array<const char *, 12> majors{"C",  "Db", "D",  "Eb", "E",  "F",
                                                     "F#", "G",  "Ab", "A",  "Bb", "B"};
    const int pitch = reduced(pitchClass);
    if (!minor)
        return MusicalKey{QString::fromLatin1(majors[std::size_t(pitch)]), false};
    // A minor key is named on its relative major's side, two letters below.
    const MusicalKey major{QString::fromLatin1(majors[std::size_t(reduced(pitch + 3))]), false};
    // Pitch 8 has its relative major at 11, B; letter (6 + 5) % 7 = 4 is G, so the result is G#
    // minor.
    const int letter = (letterIndex(major.tonic[0]) + 5) % 7;
    return MusicalKey{nameOn(letter, pitch), true};
}

MusicalKey transposeKey(const MusicalKey &key, int semitones)
{
    // Going through keyAt() would rename some keys even without a shift, such as C# major to Db.
    if (semitones == 0)
        return key;
    return keyAt(reduced(qint64(tonicPitchClass(key)) + semitones), key.minor);
}

QString transposeChordInKey(const QString &symbol, int semitones, const MusicalKey &target)
{
    if (semitones == 0)
        return symbol;
    const qsizetype slash = symbol.indexOf(u'/');
    if (slash < 0)
        return transposeRootInKey(symbol, semitones, target);
    // The bass keeps only its note name, while the root keeps its suffix: D7/F# up 2 in E becomes
    // E7/G#.
    return transposeRootInKey(symbol.left(slash), semitones, target) + u'/' +
           transposeNoteInKey(symbol.mid(slash + 1), semitones, target);
}

} // namespace plimsy
