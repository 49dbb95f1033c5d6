/*
 * Converts between a text with chords in brackets and a lyric whose chords are held apart by
 * position. Reading goes through scan(), so finding, removing and splitting off chords agree on
 * which brackets count; withInlineChords() goes the other way. Positions are UTF-16 units of the
 * lyric without its brackets.
 */
#include "inline_chords.h"

#include "interchange/chord_tokens.h"
#include "text/white_space.h"

#include <algorithm>

namespace plimsy {

namespace {

// Calls `onText(unit)` for every unit of the lyric and `onChord(symbol)`
// for every inline chord, in order. One pass: the next "]" and "[" are
// remembered, not searched for again at every "[".
template <typename OnText, typename OnChord>
void scan(QStringView typed, OnText onText, OnChord onChord)
{
    // -2 means not searched yet. The -1 of a failed search is kept, so a missing bracket is not
    // looked for again.
    qsizetype close = -2;
    qsizetype nextOpen = -2;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (typed[i] == u'[') {
            if (close == -2 || (close >= 0 && close <= i))
                close = typed.indexOf(u']', i + 1);
            if (nextOpen == -2 || (nextOpen >= 0 && nextOpen <= i))
                nextOpen = typed.indexOf(u'[', i + 1);
            // A bracket with another "[" before its "]" is text: in "[x[Am]" the first stays and
            // the second opens the chord.
            if (close > i && (nextOpen < 0 || nextOpen > close)) {
                const QStringView inside = typed.sliced(i + 1, close - i - 1).trimmed();
                if (ChordTokens::isChordSymbol(inside) || ChordTokens::isNoChord(inside)) {
                    onChord(inside);
                    i = close;
                    continue;
                }
            }
        }
        onText(typed[i]);
    }
}

} // namespace

bool hasInlineChord(QStringView typed)
{
    if (!typed.contains(u'['))
        return false;
    bool found = false;
    scan(
        typed, [](QChar) {}, [&found](QStringView) { found = true; });
    return found;
}

QString lyricWithoutInlineChords(QStringView typed)
{
    if (!typed.contains(u'['))
        return typed.toString();
    QString lyric;
    lyric.reserve(typed.size());
    scan(
        typed, [&lyric](QChar c) { lyric.append(c); }, [](QStringView) {});
    return lyric;
}

QString withInlineChords(const LyricLine &line)
{
    QList<Chord> chords = line.chords;
    // Stable, so chords on the same character keep their order. Sorting also keeps `at` from
    // falling behind `next`, which would make the slice below negative.
    std::stable_sort(chords.begin(), chords.end(),
                     [](const Chord &a, const Chord &b) { return a.charIndex < b.charIndex; });
    QString written;
    written.reserve(line.lyrics.size() + chords.size() * 6);
    qsizetype next = 0;
    for (const Chord &chord : std::as_const(chords)) {
        // A chord before the text is written at its start, one past the end after the last
        // character.
        const qsizetype at = qsizetype(std::clamp<qint64>(chord.charIndex, 0, line.lyrics.size()));
        written += QStringView(line.lyrics).sliced(next, at - next);
        next = at;
        written += u'[' + chord.symbol + u']';
    }
    written += QStringView(line.lyrics).sliced(next);
    return written;
}

LyricLine splitInlineChords(QStringView typed)
{
    QString lyric;
    QList<Chord> chords;
    scan(
        typed, [&lyric](QChar c) { lyric.append(c); },
        [&](QStringView symbol) {
            // The lyric's length so far is the index of the character that comes next: in
            // "[Am]Amazing [D]grace" Am gets 0 and D gets 8.
            chords.append(Chord{symbol.toString(), lyric.size()});
        });
    const QString trimmed = trimmedText(lyric);
    // Where the trimmed lyric starts in the untrimmed one.
    const qsizetype lead = trimmed.isEmpty() ? 0 : lyric.indexOf(trimmed);
    // In "  [C]Oh" C stood at 2 and the lead is 2, so it ends at 0. With nothing but blanks left,
    // every chord ends at 0.
    for (Chord &chord : chords)
        chord.charIndex = std::clamp<qint64>(chord.charIndex - lead, 0, trimmed.size());
    return LyricLine(trimmed, chords);
}

} // namespace plimsy
