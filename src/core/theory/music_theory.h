#pragma once

#include "model/song.h"
#include "random_source.h"

#include <optional>
#include <QString>
#include <QStringView>

namespace plimsy {

// Chord symbols are free text read as root + suffix + optional "/bass". Roots
// and basses are names of the 21-entry note table; anything unreadable is
// carried through unchanged.

// Pitch class (0..11) of the note name at the start of `text`, two characters
// winning over one; nullopt when the text does not start with a note name.
struct NoteName
{
    int pitchClass;
    int length; // 1 or 2 UTF-16 code units
};
std::optional<NoteName> leadingNoteName(QStringView text);

// Transposes by a signed number of semitones, always spelling the result from
// the fixed twelve-name list; a shift of 0 returns the symbol untouched.
QString transposeChord(const QString &symbol, int semitones);

// Rewrites every chord symbol of the song in place. A song with a key has
// its key moved too and its chords spelled in the new key; without one the
// fixed spelling above is used. Nothing else changes (the capo stays).
void transposeSong(Song &song, int semitones);
// The same, into the key named `target` (the song's key, if it has one,
// moved by `semitones`; one spelling of it, e.g. Gb where F# is the usual).
void transposeSong(Song &song, int semitones, const MusicalKey &target);

// One key-free random chord: root + quality + extension by the pool rules.
QString generateRandomChord(RandomSource &random);

// Replaces every chord symbol in song order, keeping places and count. The
// first form seeds its own source from the system, so every run differs.
void applyFullRandomization(Song &song);
void applyFullRandomization(Song &song, RandomSource &random);

} // namespace plimsy
