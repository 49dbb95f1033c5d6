/*
 * Converts between the chords a song sounds and the shapes fingered with its capo, and words the
 * line that explains them. A chord is turned into English names, moved by the capo's fret and
 * named again in the song's notation. The key of the shapes decides both their spelling and the
 * wording of the line.
 */
#include "capo_shapes.h"

#include "chord_notation.h"
#include "key_spelling.h"
#include "music_theory.h"

namespace plimsy {

std::optional<MusicalKey> shapeKey(const Song &song)
{
    if (!song.key || song.capo == 0)
        return std::nullopt;
    // Capo 3 with a sounding key of Bb gives G.
    return transposeKey(*song.key, -song.capo);
}

QString capoShape(const QString &sounding, const Song &song)
{
    // Worked out in English, named in the song's notation.
    const QString english = chordToEnglish(sounding, song.notation);
    // In Bb with capo 3, a sounding Eb becomes C, spelled for the key of G.
    const QString shape = shapeKey(song) ? transposeChordInKey(english, -song.capo, *shapeKey(song))
                                         : transposeChord(english, -song.capo);
    return chordFromEnglish(shape, song.notation);
}

QString soundingChord(const QString &shape, const Song &song)
{
    const QString english = chordToEnglish(shape, song.notation);
    // The way back moves up and spells in the song's own key, not in that of the shapes.
    return chordFromEnglish(song.key ? transposeChordInKey(english, song.capo, *song.key)
                                     : transposeChord(english, song.capo),
                            song.notation);
}

Song withCapoShapes(Song song)
{
    // Without a capo the symbols stay exactly as written, with no trip through English names.
    if (song.capo == 0)
        return song;
    for (LyricLine &line : song.lines) {
        for (Chord &chord : line.chords)
            chord.symbol = capoShape(chord.symbol, song); // reads key and capo only
    }
    // Key and capo are left set, so running this on its own result would move the chords down
    // again.
    return song;
}

QString keyAndCapoLine(const Song &song, bool showingShapes)
{
    const auto named = [&song](const MusicalKey &key) {
        // A key's name is renamed like a chord symbol: Bb reads "B" in German notation.
        return chordFromEnglish(key.name(), song.notation);
    };
    if (song.capo == 0)
        return song.key ? QStringLiteral("Key: ") + named(*song.key) : QString();
    const std::optional<MusicalKey> played = shapeKey(song);
    if (showingShapes) {
        // The chords below are to be played with the capo on.
        if (!song.key || !played)
            return QStringLiteral("Capo %1").arg(song.capo);
        return QStringLiteral("Capo %1 · shapes in %2, sounds in %3")
            .arg(song.capo)
            .arg(named(*played), named(*song.key));
    }
    // The chords below sound as written: no capo to put on for them.
    if (!song.key || !played)
        return QStringLiteral("Sounding chords (capo %1 not applied)").arg(song.capo);
    return QStringLiteral("Key: %1 (with capo %2: shapes in %3)")
        .arg(named(*song.key))
        .arg(song.capo)
        .arg(named(*played));
}

} // namespace plimsy
