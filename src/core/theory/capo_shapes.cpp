#include "capo_shapes.h"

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
    if (const auto played = shapeKey(song))
        return transposeChordInKey(sounding, -song.capo, *played);
    return transposeChord(sounding, -song.capo);
}

QString soundingChord(const QString &shape, const Song &song)
{
    if (song.key)
        return transposeChordInKey(shape, song.capo, *song.key);
    return transposeChord(shape, song.capo);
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
        parts.append(QStringLiteral("Key: ") + song.key->name());
    if (song.capo != 0) {
        QString capo = QStringLiteral("Capo %1").arg(song.capo);
        if (showingShapes) {
            const auto played = shapeKey(song);
            capo += played ? QStringLiteral(" (shapes in %1)").arg(played->name())
                           : QStringLiteral(" (shapes)");
        }
        parts.append(capo);
    }
    return parts.join(QStringLiteral(" · "));
}

} // namespace plimsy
