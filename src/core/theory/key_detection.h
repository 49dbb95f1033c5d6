#pragma once

#include "model/musical_key.h"
#include "model/song.h"

#include <optional>

namespace plimsy {

// Guesses a song's key from its chords: the tones of every readable chord
// (root, third, fifth, a written seventh, the slash bass) are counted and
// compared with the Krumhansl–Kessler major and minor key profiles in all
// twelve transpositions (Pearson correlation); a key whose tonic chord opens
// or closes the song gets a little more weight, which settles most
// relative major and minor pairs. The key is named as the chords are
// written where two names are possible (Db or C#, Gb or F#), else by the
// fewer accidentals. Nothing when no chord can be read.
std::optional<MusicalKey> detectKey(const Song &song);

} // namespace plimsy
