#include "chord_spacing.h"

#include "sheet/lyric_line_layout.h"
#include "text_columns.h"

#include <algorithm>
#include <cmath>

namespace plimsy::ChordSpacing {

int spacesFor(const QString &symbol, double fontSize)
{
    // A box is the symbol at the chord size plus its padding on both sides,
    // and a little air before the next one.
    const LyricLineMetrics metrics(fontSize);
    const double symbolWidth = TextColumns::width(symbol) * 0.5 * metrics.chordSymbolSize();
    const double box = symbolWidth + 2 * LyricLineMetrics::chordPaddingX + 2.0;
    const double space = 0.5 * fontSize;
    // And never less than the symbol's own columns and a space: written as
    // a chart, two chords must not run into one word.
    return std::max(int(std::ceil(box / space)), TextColumns::width(symbol) + 1);
}

namespace {
bool onlySpaces(const QString &text, qint64 from, qint64 to)
{
    for (qint64 i = std::max<qint64>(from, 0); i < std::min<qint64>(to, text.size()); ++i) {
        if (!text[i].isSpace())
            return false;
    }
    return true;
}
} // namespace

namespace {
// One pass from left to right; answers whether anything moved.
bool spreadOnce(QString &lyrics, QList<Chord> &chords, double fontSize)
{
    bool moved = false;
    for (qsizetype i = 0; i < chords.size(); ++i) {
        Chord &chord = chords[i];
        if (i > 0) {
            const Chord &previous = chords[i - 1];
            const qint64 earliest = previous.charIndex + spacesFor(previous.symbol, fontSize);
            // A chord on the same character as the one before gets spaces
            // before its character; one on a blank (or past the end) with
            // only blanks back to the one before slides along them. A chord
            // on a letter near another keeps its letter.
            const bool sameCharacter = chord.charIndex <= previous.charIndex;
            const bool onBlank =
                chord.charIndex >= lyrics.size() || lyrics[chord.charIndex].isSpace();
            const bool movable =
                sameCharacter ||
                (onBlank && onlySpaces(lyrics, previous.charIndex + 1, chord.charIndex));
            if (chord.charIndex < earliest && movable) {
                const qint64 shift = earliest - chord.charIndex;
                // Spaces go in only where a character after the chord has to
                // move along; over the blanks at the end the chord just moves.
                if (!onlySpaces(lyrics, chord.charIndex, lyrics.size())) {
                    lyrics.insert(chord.charIndex, QString(shift, u' '));
                    for (qsizetype j = i + 1; j < chords.size(); ++j)
                        chords[j].charIndex += shift;
                }
                chord.charIndex = earliest;
                moved = true;
            }
        }
        if (chord.charIndex >= lyrics.size()) {
            lyrics.append(QString(chord.charIndex + 1 - lyrics.size(), u' '));
            moved = true;
        }
    }
    return moved;
}
} // namespace

LyricLine spread(QString lyrics, QList<Chord> chords, double fontSize)
{
    std::stable_sort(chords.begin(), chords.end(),
                     [](const Chord &a, const Chord &b) { return a.charIndex < b.charIndex; });
    for (Chord &chord : chords)
        chord.charIndex = std::max<qint64>(chord.charIndex, 0);
    // Spaces put in for one chord can leave the chord before it on a blank
    // too close to its own neighbour; passes repeat until nothing moves, so
    // spreading what was spread changes nothing (a song written out and
    // read back stays the same).
    for (qsizetype pass = 0; pass <= chords.size() && spreadOnce(lyrics, chords, fontSize);
         ++pass) {
    }
    return LyricLine(lyrics, chords);
}

} // namespace plimsy::ChordSpacing
