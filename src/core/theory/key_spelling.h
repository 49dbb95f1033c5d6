#pragma once

#include "model/musical_key.h"

#include <QString>

namespace plimsy {

// Note names in a key, as musicians read them. A pitch of the key's scale
// (the major scale of a major key or of a minor key's relative major, plus a
// minor key's raised seventh) takes its letter in that scale: E major has
// G#, D# and no Ab, Gb major has Cb, F# major has E#. A pitch outside the
// scale takes the key's side: sharps in sharp keys (G D A E B F# C# and
// their relative minors), flats in flat keys (F Bb Eb Ab Db Gb Cb and
// theirs). C major and A minor have no side; outside their scale pitches
// keep the fixed names C# Eb F# Ab Bb.
QString spellPitch(int pitchClass, const MusicalKey &key);

int tonicPitchClass(const MusicalKey &key);

// The key at a pitch class, named by the fewer accidentals: Db not C#, B not
// Cb, G#m not Abm, Bbm not A#m. At the tie of six (F# or Gb major, D#m or
// Ebm minor) the sharp name is taken, the minor by its relative major.
MusicalKey keyAt(int pitchClass, bool minor);

// The key a shift of `semitones` leads to (0: the key itself).
MusicalKey transposeKey(const MusicalKey &key, int semitones);

// Transposes a chord symbol and spells its root and slash bass in `target`
// (the key after the shift). As the key-free form: unreadable parts stay,
// a shift of 0 returns the symbol untouched.
QString transposeChordInKey(const QString &symbol, int semitones, const MusicalKey &target);

} // namespace plimsy
