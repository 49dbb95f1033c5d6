#include "capo_shapes.h"

#include "chord_notation.h"
#include "key_spelling.h"
#include "music_theory.h"

namespace plimsy {

std::optional<MusicalKey> shapeKey(const Song &song)
{
    if (!song.key || song.capo == 0)
        return std::nullopt;
    return transposeKey(*song.key, -song.capo);
}

QString capoShape(const QString &sounding, const Song &song)
{
    // Worked out in English, named in the song's notation.
    const QString english = chordToEnglish(sounding, song.notation);
    const QString shape = shapeKey(song) ? transposeChordInKey(english, -song.capo, *shapeKey(song))
                                         : transposeChord(english, -song.capo);
    return chordFromEnglish(shape, song.notation);
}

QString soundingChord(const QString &shape, const Song &song)
{
    const QString english = chordToEnglish(shape, song.notation);
    return chordFromEnglish(song.key ? transposeChordInKey(english, song.capo, *song.key)
                                     : transposeChord(english, song.capo),
                            song.notation);
}

Song withCapoShapes(Song song)
{
    if (song.capo == 0)
        return song;
    for (LyricLine &line : song.lines) {
        for (Chord &chord : line.chords)
            chord.symbol = capoShape(chord.symbol, song); // reads key and capo only
    }
    return song;
}

QString keyAndCapoLine(const Song &song, bool showingShapes)
{
    QStringList parts;
    if (song.key)
        parts.append(QStringLiteral("Key: ") + chordFromEnglish(song.key->name(), song.notation));
    if (song.capo != 0) {
        QString capo = QStringLiteral("Capo %1").arg(song.capo);
        if (showingShapes) {
            const auto played = shapeKey(song);
            capo += played ? QStringLiteral(" (shapes in %1)")
                                 .arg(chordFromEnglish(played->name(), song.notation))
                           : QStringLiteral(" (shapes)");
        }
        parts.append(capo);
    }
    return parts.join(QStringLiteral(" · "));
}

} // namespace plimsy
