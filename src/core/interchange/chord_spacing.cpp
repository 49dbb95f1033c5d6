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

// Blanks of a lyric answered in constant time: a pass over a line with
// tens of thousands of chords must not rescan the line for each of them.
class BlankIndex
{
public:
    explicit BlankIndex(const QString &text) : m_size(text.size())
    {
        m_nonBlankBefore.resize(text.size() + 1);
        m_nonBlankBefore[0] = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
            m_nonBlankBefore[i + 1] = m_nonBlankBefore[i] + (text[i].isSpace() ? 0 : 1);
    }
    // Whether [from, to) holds blanks only (past the end counts as blank).
    bool onlySpaces(qint64 from, qint64 to) const
    {
        from = std::clamp<qint64>(from, 0, m_size);
        to = std::clamp<qint64>(to, 0, m_size);
        return from >= to || m_nonBlankBefore[to] == m_nonBlankBefore[from];
    }

private:
    qint64 m_size;
    QList<qint64> m_nonBlankBefore;
};

// One pass from left to right; answers whether anything moved. Spaces are
// put in while the lyric is copied, so a pass costs the line's length plus
// its chords, however many spaces go in.
bool spreadOnce(QString &lyrics, QList<Chord> &chords, double fontSize)
{
    const BlankIndex blanks(lyrics);
    QString spread;
    spread.reserve(lyrics.size());
    qsizetype copied = 0; // characters of `lyrics` copied so far
    qint64 inserted = 0;  // spaces put in so far
    qint64 previousSource = -1;
    bool moved = false;
    for (qsizetype i = 0; i < chords.size(); ++i) {
        Chord &chord = chords[i];
        const qint64 source = chord.charIndex; // in this pass's lyric
        chord.charIndex = source + inserted;
        if (i > 0) {
            const Chord &previous = chords[i - 1];
            const qint64 earliest = previous.charIndex + spacesFor(previous.symbol, fontSize);
            // A chord on the same character as the one before gets spaces
            // before its character; one on a blank (or past the end) with
            // only blanks back to the one before slides along them. A chord
            // on a letter near another keeps its letter.
            // Inside a word, chords sharing a letter keep it: spaces put in
            // there would cut the word in two ("j  í"); the sheet sets such
            // chords side by side and joins the word with a dash.
            const bool sameCharacter = chord.charIndex <= previous.charIndex;
            const bool insideWord = source > 0 && source < lyrics.size() &&
                                    !lyrics[source].isSpace() && !lyrics[source - 1].isSpace();
            const bool onBlank = source >= lyrics.size() || lyrics[source].isSpace();
            const bool movable = (sameCharacter && !insideWord) ||
                                 (onBlank && blanks.onlySpaces(previousSource + 1, source));
            if (chord.charIndex < earliest && movable) {
                // Spaces go in only where a character after the chord has to
                // move along; over the blanks at the end the chord just moves.
                if (!blanks.onlySpaces(source, lyrics.size())) {
                    spread.append(QStringView(lyrics).sliced(copied, source - copied));
                    copied = source;
                    spread.append(QString(earliest - chord.charIndex, u' '));
                    inserted += earliest - chord.charIndex;
                }
                chord.charIndex = earliest;
                moved = true;
            }
        }
        previousSource = source;
    }
    spread.append(QStringView(lyrics).sliced(copied));
    // Every chord on a character of its own: blanks after the end for those
    // past it.
    const qint64 needed = chords.isEmpty() ? 0 : chords.constLast().charIndex + 1;
    if (needed > spread.size()) {
        spread.append(QString(needed - spread.size(), u' '));
        moved = true;
    }
    lyrics = std::move(spread);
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
