#pragma once

#include "chord_tones.h"
#include "fingering.h"
#include "instrument.h"

#include <QList>
#include <QString>

namespace plimsy {

// Every fingering of a chord on an instrument, best first. The shapes
// players learn first (open chords) come from a table and lead; every
// other chord, and every other way of playing these, is searched: frets
// within a span of four, at most four fingers (a barre counts one), every
// chord tone but those that may go, muted strings only at the edges, the
// root (or a slash chord's bass) lowest where the instrument has a bass
// string. Then ranked: root in the bass, open strings, few fingers, low on
// the neck, full-sounding. A slash chord whose bass no shape can sound is
// played as the chord without it.
class FingeringFinder
{
public:
    static QList<Fingering> find(const ChordTones &chord, const Instrument &instrument);
    // Nothing for a symbol that is no chord.
    static QList<Fingering> find(const QString &symbol, const Instrument &instrument);
    // The first of them, remembered: a sheet is drawn again and again with
    // the same chords.
    static std::optional<Fingering> preferred(const QString &symbol, const Instrument &instrument);

private:
    static QList<Fingering> search(const ChordTones &chord, const Instrument &instrument,
                                   bool bassRequired);
};

} // namespace plimsy
