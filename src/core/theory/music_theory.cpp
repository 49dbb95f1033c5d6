/*
 * Reads note names, transposes chords and whole songs, and makes up random chords. A symbol is
 * split at its first slash; the root side keeps its suffix and the bass side is reduced to a note.
 * Songs with a known target key are spelled through that key, others from a fixed table of twelve
 * names. Songs in another notation are converted to English, shifted by a recursive call and
 * written back, because the note table knows English names only.
 */
#include "music_theory.h"

#include "chord_notation.h"
#include "key_spelling.h"
#include "qt_random_source.h"

#include <array>

namespace plimsy {

namespace {

// One accepted spelling and its pitch class; several entries may share a pitch class, as C# and Db
// do.
struct NoteTableEntry
{
    char16_t name[2]; // second unit 0 for one-letter names
    int pitchClass;
};

// The 21 accepted note names. Double sharps and flats are not notes.
constexpr std::array<NoteTableEntry, 21> noteTable{{
    {{u'C', 0}, 0},     {{u'B', u'#'}, 0},  {{u'C', u'#'}, 1},  {{u'D', u'b'}, 1},
    {{u'D', 0}, 2},     {{u'D', u'#'}, 3},  {{u'E', u'b'}, 3},  {{u'E', 0}, 4},
    {{u'F', u'b'}, 4},  {{u'F', 0}, 5},     {{u'E', u'#'}, 5},  {{u'F', u'#'}, 6},
    {{u'G', u'b'}, 6},  {{u'G', 0}, 7},     {{u'G', u'#'}, 8},  {{u'A', u'b'}, 8},
    {{u'A', 0}, 9},     {{u'A', u'#'}, 10}, {{u'B', u'b'}, 10}, {{u'B', 0}, 11},
    {{u'C', u'b'}, 11},
}};

const std::array<QString, 12> &spellings()
{
    static const std::array<QString, 12> names{
        QStringLiteral("C"),  QStringLiteral("C#"), QStringLiteral("D"),  QStringLiteral("Eb"),
        QStringLiteral("E"),  QStringLiteral("F"),  QStringLiteral("F#"), QStringLiteral("G"),
        QStringLiteral("Ab"), QStringLiteral("A"),  QStringLiteral("Bb"), QStringLiteral("B")};
    return names;
}

const QString &spellingAfterShift(int pitchClass, int semitones)
{
    // Reduce in 64 bits so that INT_MIN/INT_MAX shifts cannot overflow.
    const int target = int(((qint64(pitchClass) + semitones) % 12 + 12) % 12);
    // C shifted by -1 gives 11, so B.
    return spellings()[std::size_t(target)];
}

QString transposeNote(const QString &text, int semitones)
{
    const auto note = leadingNoteName(text);
    if (!note)
        return text;
    // Only the note name survives: "E7" as a bass becomes "F".
    return spellingAfterShift(note->pitchClass, semitones);
}

QString transposeRootAndSuffix(const QString &text, int semitones)
{
    const auto root = leadingNoteName(text);
    if (!root)
        return text;
    // Text without a leading note name comes back unchanged above, so the suffix is taken only
    // after a root was found.
    return spellingAfterShift(root->pitchClass, semitones) + text.mid(root->length);
}

const std::array<QString, 13> rootPool{"C",  "C#", "Db", "D", "Eb", "E", "F",
                                       "F#", "G",  "Ab", "A", "Bb", "B"};
// Repeated entries weight the draw: no quality and "m" each hold three of the eight places, "dim"
// and "aug" one each.
const std::array<QString, 8> qualityPool{"", "", "", "m", "m", "m", "dim", "aug"};
const std::array<QString, 7> extensionPool{"", "", "7", "maj7", "m7b5", "sus4", "add9"};

} // namespace

std::optional<NoteName> leadingNoteName(QStringView text)
{
    // Two-letter names must be tried first, or "Bbm" would be read as B with the suffix "bm".
    // Matching is case-sensitive, so a small "b" alone is no note.
    if (text.size() >= 2) {
        for (const NoteTableEntry &entry : noteTable) {
            if (entry.name[1] != 0 && text[0] == entry.name[0] && text[1] == entry.name[1])
                return NoteName{entry.pitchClass, 2};
        }
    }
    if (!text.isEmpty()) {
        for (const NoteTableEntry &entry : noteTable) {
            if (entry.name[1] == 0 && text[0] == entry.name[0])
                return NoteName{entry.pitchClass, 1};
        }
    }
    return std::nullopt;
}

QString transposeChord(const QString &symbol, int semitones)
{
    // Even a zero shift through the table would respell the root, turning D# into Eb.
    if (semitones == 0)
        return symbol;
    const qsizetype slash = symbol.indexOf(u'/');
    if (slash < 0)
        return transposeRootAndSuffix(symbol, semitones);
    return transposeRootAndSuffix(symbol.left(slash), semitones) + u'/' +
           transposeNote(symbol.mid(slash + 1), semitones);
}

void transposeSong(Song &song, int semitones, const MusicalKey &target)
{
    // In English, then back into the song's own notation.
    const ChordNotation notation = song.notation;
    if (notation != ChordNotation::English) {
        // The notation was saved beforehand because the song is replaced here. The recursion ends
        // only if the converted song is marked as English.
        song = withChordsInEnglish(std::move(song));
        transposeSong(song, semitones, target);
        writeChordsIn(song, notation);
        return;
    }
    for (LyricLine &line : song.lines) {
        for (Chord &chord : line.chords)
            chord.symbol = transposeChordInKey(chord.symbol, semitones, target);
    }
    // The target is stored even for a shift of 0, where the symbols stay as they are.
    song.key = target;
}

void transposeSong(Song &song, int semitones)
{
    // A song with a key takes the key-aware overload, which also updates the key. With a shift of
    // 0 it goes on below, and its key is left alone.
    if (song.key && semitones != 0) {
        transposeSong(song, semitones, transposeKey(*song.key, semitones));
        return;
    }
    const ChordNotation notation = song.notation;
    if (notation != ChordNotation::English) {
        song = withChordsInEnglish(std::move(song));
        transposeSong(song, semitones);
        writeChordsIn(song, notation);
        return;
    }
    for (LyricLine &line : song.lines) {
        for (Chord &chord : line.chords)
            chord.symbol = transposeChord(chord.symbol, semitones);
    }
}

QString generateRandomChord(RandomSource &random)
{
    // Root, quality and extension are drawn in this order, followed by a coin toss in some cases.
    // Changing the order or number of draws changes which chord a given random sequence yields.
    const QString &root = rootPool[std::size_t(random.nextInt(int(rootPool.size())))];
    QString quality = qualityPool[std::size_t(random.nextInt(int(qualityPool.size())))];
    QString extension = extensionPool[std::size_t(random.nextInt(int(extensionPool.size())))];

    // These extensions settle the third themselves, so the drawn quality is dropped: "m" with
    // "sus4" gives Csus4 or C7sus4. The empty quality also keeps the checks below from applying.
    if (extension == u"m7b5") {
        quality.clear();
    } else if (extension == u"sus4") {
        if (random.nextBool())
            extension = QStringLiteral("7sus4");
        quality.clear();
    }
    // With "dim", any drawn extension is replaced by "7" or nothing, so "maj7" and "add9" do not
    // survive, and even a drawn "7" may vanish.
    if (quality == u"dim" && !extension.isEmpty())
        extension = random.nextBool() ? QStringLiteral("7") : QString();
    // With "aug" only the two sevenths stay; "add9" is dropped and leaves a plain Caug.
    if (quality == u"aug" && extension != u"7" && extension != u"maj7")
        extension.clear();
    // Plain joining would give "Cmmaj7"; this writes CmM7.
    if (quality == u"m" && extension == u"maj7")
        return root + QStringLiteral("mM7");
    return root + quality + extension;
}

void applyFullRandomization(Song &song, RandomSource &random)
{
    // Only the symbols are replaced; the song's key and notation keep their values.
    for (LyricLine &line : song.lines) {
        for (Chord &chord : line.chords)
            chord.symbol = generateRandomChord(random);
    }
}

void applyFullRandomization(Song &song)
{
    QtRandomSource random = QtRandomSource::fromSystem();
    applyFullRandomization(song, random);
}

} // namespace plimsy
