#pragma once

#include "model/musical_key.h"
#include "model/song.h"

#include <QString>

namespace plimsy {

// How chords are named on the page: by their letters (as written), or as
// degrees of the song's key, the way church and session players read them:
// numbers (1 4 5 6m) or Roman numerals (I IV V vi).
enum class ChordNames { Letters, Numbers, Roman };

// "letters", "numbers", "roman".
std::optional<ChordNames> chordNamesNamed(QStringView name);

// A chord as a degree of `key`: G C D Em in G are 1 4 5 6m or I IV V vi.
// Notes off the scale take an accidental (b3, #4, bVII); the quality is
// kept as written (57, 2m7; ø as m7b5), a Roman numeral in lower case for
// a minor or diminished chord (its "m" then goes); a slash bass is a
// number (G/B in G: 1/3, I/3). A minor key counts from its own tonic
// (Am Dm Em in A minor: 1m 4m 5m, i iv v). Text that is no chord is kept.
QString chordAsDegree(const QString &symbol, const MusicalKey &key, ChordNames names);

// The song with every chord named so (its key must be set; a song without
// one comes back as it is).
Song withChordNames(Song song, ChordNames names);

} // namespace plimsy
