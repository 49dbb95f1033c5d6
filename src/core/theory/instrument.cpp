/*
 * Holds the built-in instruments and answers questions about pitch order from their tunings. A
 * string's sounding pitch is its open note plus its fret, so a fret list is indexed exactly like
 * the tuning.
 */
#include "instrument.h"

#include <algorithm>

namespace plimsy {

bool Instrument::isReEntrant() const
{
    return !std::is_sorted(tuning.begin(), tuning.end());
}

int Instrument::lowestSounding(const QList<int> &frets) const
{
    int lowest = -1;
    for (qsizetype s = 0; s < tuning.size() && s < frets.size(); ++s) {
        // A negative fret marks a string that is not played.
        if (frets[s] < 0)
            continue;
        // The strict comparison keeps the earlier string on a tie: ukulele frets {0, -1, 3, -1}
        // sound 67 and 67, and the answer is 0.
        if (lowest < 0 || tuning[s] + frets[s] < tuning[lowest] + frets[lowest])
            lowest = int(s);
    }
    return lowest;
}

const QList<Instrument> &Instrument::all()
{
    // E2 A2 D3 G3 B3 E4; G4 C4 E4 A4; D3 G3 B3 E4; G3 D4 A4 E5.
    static const QList<Instrument> instruments{
        {QStringLiteral("guitar"), QStringLiteral("Guitar"), {40, 45, 50, 55, 59, 64}, 15},
        {QStringLiteral("ukulele"), QStringLiteral("Ukulele"), {67, 60, 64, 69}, 12},
        {QStringLiteral("baritone-ukulele"),
         QStringLiteral("Baritone Ukulele"),
         {50, 55, 59, 64},
         12},
        {QStringLiteral("mandolin"), QStringLiteral("Mandolin"), {55, 62, 69, 76}, 15},
    };
    return instruments;
}

std::optional<Instrument> Instrument::byId(const QString &id)
{
    for (const Instrument &instrument : all()) {
        if (instrument.id == id)
            return instrument;
    }
    return std::nullopt;
}

} // namespace plimsy
