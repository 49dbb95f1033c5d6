#pragma once

#include "model/song.h"

#include <QString>

namespace plimsy {

// What a guitarist with a capo fingers: the sounding chords moved down by
// the capo's fret, spelled in the key they are played in (the song's key
// moved down the same way); a song without a key takes the fixed spelling.
// A song without a capo comes back as it is. The key stays the sounding one.
Song withCapoShapes(Song song);

// One chord either way: the shape of a sounding chord, and the sounding
// chord of a shape (spelled in the song's key, or the fixed spelling).
QString capoShape(const QString &sounding, const Song &song);
QString soundingChord(const QString &shape, const Song &song);

// The key the shapes are played in, when the song has a key and a capo.
std::optional<MusicalKey> shapeKey(const Song &song);

// The sheet's line for key and capo. Over the shapes: "Capo 3 · shapes in G,
// sounds in Bb" ("Capo 3" without a key); over the sounding chords, no
// instruction to put a capo on: "Key: Bb (with capo 3: shapes in G)",
// "Sounding chords (capo 3 not applied)"; "Key: Bb" without a capo; empty when
// the song has neither.
QString keyAndCapoLine(const Song &song, bool showingShapes);

} // namespace plimsy
