/*
 * Resolves how a song's chord is played: an instrument first, then the fingering stored in the
 * song for that exact symbol, and otherwise the finder's preferred one. Stored choices are matched
 * against the symbol as the song writes it, while the finder is given its English form.
 */
#include "song_fingering.h"

#include "chord_notation.h"
#include "fingering_finder.h"
#include "keyboard_voicing.h"

namespace plimsy {

Instrument songInstrument(const Song &song)
{
    return Instrument::byId(song.instrument).value_or(*Instrument::byId(QStringLiteral("guitar")));
}

QString songDiagramInstrument(const Song &song)
{
    return song.instrument == pianoInstrumentId() ? song.instrument : songInstrument(song).id;
}

const ChosenFingering *chosenFingering(const Song &song, const QString &symbol,
                                       const Instrument &instrument)
{
    const ChosenFingering *found = nullptr;
    // The last one wins, as a file's later definition overrides an earlier.
    for (const ChosenFingering &chosen : song.fingerings) {
        if (chosen.chord == symbol && chosen.frets.size() == instrument.tuning.size())
            found = &chosen;
    }
    // Points into song.fingerings, so it holds only while the song lives and that list is
    // unchanged.
    return found;
}

std::optional<Fingering> songFingering(const Song &song, const QString &symbol,
                                       const Instrument &instrument)
{
    if (const ChosenFingering *chosen = chosenFingering(song, symbol, instrument)) {
        // Frets that make no fingering fall through to the finder.
        std::optional<Fingering> own = Fingering::fromFrets(chosen->frets);
        if (own && !chosen->fingers.isEmpty())
            own->fingers = chosen->fingers;
        if (own)
            return own;
    }
    return FingeringFinder::preferred(chordToEnglish(symbol, song.notation), instrument);
}

} // namespace plimsy
