#include "keyboard_voicing.h"

#include "chord_tones.h"
#include "instrument.h"

#include <algorithm>
#include <cmath>

namespace plimsy {

namespace {

// The white keys from `lowest` on: the keyboard's last key.
int keyAfterWhites(int lowest, int whites)
{
    int key = lowest;
    for (int counted = 1; counted < whites;) {
        ++key;
        if (!isBlackKey(key))
            ++counted;
    }
    return key;
}

} // namespace

QString pianoInstrumentId()
{
    return QStringLiteral("piano");
}

QString pianoInstrumentName()
{
    return QStringLiteral("Piano");
}

bool isDiagramInstrument(const QString &id)
{
    return id == pianoInstrumentId() || Instrument::byId(id);
}

bool isBlackKey(int key)
{
    switch (((key % 12) + 12) % 12) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

int KeyboardVoicing::highestKey() const
{
    return keyAfterWhites(lowestKey, whiteKeys);
}

std::optional<KeyboardVoicing> keyboardVoicing(QStringView symbol)
{
    const std::optional<ChordTones> tones = readChordTones(symbol);
    if (!tones || tones->intervals.isEmpty())
        return std::nullopt;
    // Root position, close: every tone once, within the octave over the root.
    QList<int> above;
    for (int interval : tones->intervals)
        above.append(interval % 12);
    std::sort(above.begin(), above.end());
    above.erase(std::unique(above.begin(), above.end()), above.end());
    std::optional<int> bassBelow; // semitones under the root, 1 to 12
    if (tones->bass && *tones->bass % 12 != tones->root % 12)
        bassBelow = ((tones->root - *tones->bass) % 12 + 12) % 12;

    std::optional<KeyboardVoicing> best;
    double bestDistance = 0;
    // The keyboards that start on a white key around the middle of the
    // piano, the root in any octave that fits: the best centred wins, the
    // one starting on a C or an F when two are as good.
    for (int lowest = 36; lowest <= 60; ++lowest) {
        if (isBlackKey(lowest))
            continue;
        KeyboardVoicing candidate;
        candidate.lowestKey = lowest;
        const int highest = candidate.highestKey();
        for (int octave = 36; octave <= 72; octave += 12) {
            const int root = octave + tones->root % 12;
            const int bottom = bassBelow ? root - *bassBelow : root;
            const int top = root + above.constLast();
            if (bottom < lowest || top > highest)
                continue;
            const double distance = std::abs((bottom + top) / 2.0 - (lowest + highest) / 2.0);
            const bool preferred = lowest % 12 == 0 || lowest % 12 == 5;
            if (best && (distance > bestDistance ||
                         (distance == bestDistance &&
                          (!preferred || best->lowestKey % 12 == 0 || best->lowestKey % 12 == 5))))
                continue;
            candidate.keys.clear();
            for (int interval : above)
                candidate.keys.append(root + interval);
            candidate.bass.reset();
            if (bassBelow)
                candidate.bass = root - *bassBelow;
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace plimsy
