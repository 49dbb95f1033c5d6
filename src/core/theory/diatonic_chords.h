#pragma once

#include "model/musical_key.h"

#include <QStringList>

namespace plimsy {

// The chords built on each degree of a key's scale, spelled in the key
// (English names): in major I ii iii IV V vi vii° (C: C Dm Em F G Am Bdim),
// in minor, from its natural scale, i ii° bIII iv v bVI bVII (Am: Am Bdim C
// Dm Em F G).
QStringList diatonicChords(const MusicalKey &key);

} // namespace plimsy
