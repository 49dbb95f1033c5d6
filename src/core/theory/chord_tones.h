#pragma once

#include <optional>
#include <QList>
#include <QStringView>

namespace plimsy {

// What a chord symbol sounds: its root, the pitch classes over it (as
// intervals 0..11, the root first), which of them a player may leave out
// (the fifth; the ninth of an eleventh or a thirteenth), and a bass note of
// its own ("/B"). Read from the symbol's suffix as charts write it: m, maj7,
// M7, Δ, dim, °, ø, m7b5, aug, +, sus2, sus4, add9, 6, 6/9, 7, 9, 11, 13,
// altered fifths and ninths (b5, #5, b9, #9, #11, b13), no3, no5, 5.
struct ChordTones
{
    int root = 0;
    QList<int> intervals;
    QList<int> optional; // intervals that may be left out
    std::optional<int> bass;

    // The pitch classes a fingering must sound.
    QList<int> requiredPitchClasses() const;
    QList<int> pitchClasses() const;
};

// Nothing for a symbol with no root note or a suffix it cannot read.
std::optional<ChordTones> readChordTones(QStringView symbol);

} // namespace plimsy
