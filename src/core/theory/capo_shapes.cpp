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

Song withCapoShapes(Song song)
{
    if (song.capo == 0)
        return song;
    const std::optional<MusicalKey> played = shapeKey(song);
    for (LyricLine &line : song.lines) {
        for (Chord &chord : line.chords)
            chord.symbol = played ? transposeChordInKey(chord.symbol, -song.capo, *played)
                                  : transposeChord(chord.symbol, -song.capo);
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
