#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QStringView>

namespace plimsy {

// The id and name the keyboard goes by among the diagrams' instruments.
QString pianoInstrumentId();
QString pianoInstrumentName();

// The instruments diagrams are drawn for: the fretted ones and the keyboard.
bool isDiagramInstrument(const QString &id);

// A chord on a keyboard of an octave and a half (eleven white keys, from a
// C or an F where the chord fits as well): the chord's tones in root position and close voicing, as
// near the keyboard's middle as they fit, and a bass of its own ("C/G")
// below them, marked apart. Keys are MIDI note numbers.
struct KeyboardVoicing
{
    static constexpr int whiteKeys = 11;

    int lowestKey = 48; // a white key
    QList<int> keys;    // the chord's tones, low to high
    std::optional<int> bass;

    // The highest key the keyboard has.
    int highestKey() const;
};

// Nothing for a symbol with no chord tones the theory reads, or a chord
// whose bass and tones span more than the keyboard.
std::optional<KeyboardVoicing> keyboardVoicing(QStringView symbol);

// Whether a key is a black one.
bool isBlackKey(int key);

} // namespace plimsy
