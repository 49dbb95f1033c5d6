/*
 * Supplies the fixed choices of the chord builder and keeps its history, which paletteChords()
 * puts ahead of the song's own chords. The empty entries among types and basses let a plain root
 * such as "C" stand alone.
 */
#include "chord_builder_state.h"

namespace plimsy {

const QStringList &ChordBuilderState::rootOptions()
{
    static const QStringList options{"C",  "C#", "Db", "D",  "D#", "Eb", "E",  "F", "F#",
                                     "Gb", "G",  "G#", "Ab", "A",  "A#", "Bb", "B"};
    return options;
}

const QStringList &ChordBuilderState::typeOptions()
{
    static const QStringList options{"",     "m",     "7",    "m7",  "M7",   "mM7",
                                     "dim",  "dim7",  "m7-5", "aug", "sus4", "7sus4",
                                     "add9", "madd9", "6",    "m6",  "9",    "m9"};
    return options;
}

const QStringList &ChordBuilderState::bassOptions()
{
    static const QStringList options{"",    "/C",  "/C#", "/Db", "/D",  "/D#", "/Eb", "/E",  "/F",
                                     "/F#", "/Gb", "/G",  "/G#", "/Ab", "/A",  "/A#", "/Bb", "/B"};
    return options;
}

void ChordBuilderState::addToHistory(const QString &chord)
{
    // Removing before prepending moves a repeated chord to the front instead of listing it twice:
    // adding A to B, A gives A, B.
    m_history.removeOne(chord);
    m_history.prepend(chord);
    if (m_history.size() > historyLimit)
        m_history.resize(historyLimit);
}

QStringList ChordBuilderState::paletteChords(const QStringList &songChords) const
{
    QStringList chords = m_history;
    for (const QString &chord : songChords) {
        // Checked against the growing list, so repeats within songChords are dropped too.
        if (!chords.contains(chord))
            chords.append(chord);
    }
    return chords;
}

} // namespace plimsy
