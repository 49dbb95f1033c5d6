#pragma once

#include "fingering.h"
#include "instrument.h"
#include "model/song.h"

#include <optional>

namespace plimsy {

// The instrument the song is played on: its own, the guitar when it names
// none (or one not known here).
Instrument songInstrument(const Song &song);
// The instrument the song's diagrams are drawn for: its own (the keyboard
// among them), the guitar when it names none.
QString songDiagramInstrument(const Song &song);

// The fingering a song plays `symbol` (named in the song's notation) with on
// `instrument`: the song's own choice when it has one for as many strings,
// else the preferred one. Nothing when the instrument cannot play it.
std::optional<Fingering> songFingering(const Song &song, const QString &symbol,
                                       const Instrument &instrument);

// The song's own choice for `symbol` with as many strings as `instrument`
// has, if any.
const ChosenFingering *chosenFingering(const Song &song, const QString &symbol,
                                       const Instrument &instrument);

} // namespace plimsy
