#include "lyric_row_breaker.h"

#include <algorithm>
#include <limits>
#include <QTextBoundaryFinder>

namespace plimsy {

namespace {
// A row that fits exactly must not break for a rounding error.
constexpr double fitTolerance = 1e-6;

void markBoundaries(QStringView text, QTextBoundaryFinder::BoundaryType type, quint8 flag,
                    QList<quint8> &flags)
{
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary()) {
        if (type != QTextBoundaryFinder::Line ||
            finder.boundaryReasons().testFlag(QTextBoundaryFinder::BreakOpportunity))
            flags[at] |= flag;
    }
}

bool isPlainAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}
} // namespace

QList<quint8> rowUnitFlags(QStringView text, const QList<bool> *keepTogether)
{
    QList<quint8> flags(text.size(), 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u' ' || text[i] == u'\u3000' || text[i] == u'\t')
            flags[i] |= RowUnitSpace;
    }
    if (isPlainAscii(text)) {
        // Most lyrics: every unit is a grapheme, and a row may begin after
        // a run of spaces or after a hyphen between letters. (What the
        // Unicode rules give for such text, without their cost.)
        for (qsizetype i = 1; i < text.size(); ++i) {
            flags[i] |= RowUnitGraphemeBreak;
            const QChar before = text[i - 1];
            const bool afterSpace = (flags[i - 1] & RowUnitSpace) && !(flags[i] & RowUnitSpace);
            const bool afterHyphen =
                before == u'-' && i >= 2 && text[i - 2].isLetterOrNumber() && text[i].isLetter();
            if (afterSpace || afterHyphen)
                flags[i] |= RowUnitWordBreak;
        }
    } else {
        markBoundaries(text, QTextBoundaryFinder::Line, RowUnitWordBreak, flags);
        markBoundaries(text, QTextBoundaryFinder::Grapheme, RowUnitGraphemeBreak, flags);
    }
    if (keepTogether) {
        for (qsizetype i = 0; i < text.size() && i < keepTogether->size(); ++i) {
            if ((*keepTogether)[i])
                flags[i] &= quint8(~(RowUnitWordBreak | RowUnitGraphemeBreak));
        }
    }
    return flags;
}

QList<LyricRowSpan> breakLyricRows(const LyricRowInput &input)
{
    const qsizetype n = input.widths.size();
    const QList<RowChord> &chords = input.chords;
    QList<LyricRowSpan> rows;
    qsizetype start = 0;
    qsizetype firstChord = 0;
    for (;;) {
        double x = 0;
        double textRight = 0;
        double chordRight = 0;
        double previousRight = -std::numeric_limits<double>::infinity();
        qsizetype previousIndex = -1;
        // The latest places this row may end, and the first chord after each.
        qsizetype wordBreak = -1, wordBreakChord = 0;
        qsizetype graphemeBreak = -1, graphemeBreakChord = 0;
        qsizetype breakAt = -1, breakChord = 0;
        // The first chord on the spaces before a word: a chord standing on
        // the spaces where the row ends goes down with the word after them.
        // (Not when the spaces begin the row: it would be left empty.)
        bool textSeen = false;
        qsizetype spacesChord = firstChord;
        qsizetype c = firstChord;
        for (qsizetype i = start; i <= n; ++i) {
            if (i > start && !(input.flags[i - 1] & RowUnitSpace)) {
                textSeen = true;
                spacesChord = c;
            }
            if (i > start && i < n) {
                if (input.flags[i] & RowUnitWordBreak) {
                    wordBreak = i;
                    const bool afterSpaces = textSeen && (input.flags[i - 1] & RowUnitSpace);
                    wordBreakChord = afterSpaces ? spacesChord : c;
                }
                // (Never before a space: no row begins with one.)
                if ((input.flags[i] & RowUnitGraphemeBreak) && !(input.flags[i] & RowUnitSpace)) {
                    graphemeBreak = i;
                    graphemeBreakChord = c;
                }
            }
            for (; c < chords.size() && chords[c].index <= i; ++c) {
                double boxX = i == n && chords[c].pastEnd ? x + input.pastEndSpace : x;
                const double least = previousRight + input.chordGap;
                if (boxX < least) {
                    // Spread the lyric before this chord's character; a
                    // second chord on one character (or on a mark, or past
                    // the end) stands beside the first instead.
                    if (previousIndex != i && i < n && input.widths[i] > 0)
                        x += least - boxX;
                    boxX = least;
                }
                previousRight = boxX + chords[c].width;
                previousIndex = chords[c].index;
                chordRight = std::max(chordRight, previousRight);
            }
            if (i < n) {
                x += input.widths[i];
                if (!(input.flags[i] & RowUnitSpace))
                    textRight = x;
            }
            if (std::max(textRight, chordRight) > input.maxWidth + fitTolerance) {
                if (wordBreak > start) {
                    breakAt = wordBreak;
                    breakChord = wordBreakChord;
                } else if (graphemeBreak > start && !(i < n && (input.flags[i] & RowUnitSpace))) {
                    breakAt = graphemeBreak;
                    breakChord = graphemeBreakChord;
                }
                // Else the row's first grapheme (or its chord) is wider than
                // the row, or a chord on the spaces after a word that fits
                // passes the edge: it keeps going to the next place it may
                // end (the chord then goes down with the next word).
                if (breakAt >= 0)
                    break;
            }
        }
        if (breakAt < 0) {
            rows.append({start, n, firstChord, chords.size()});
            return rows;
        }
        rows.append({start, breakAt, firstChord, breakChord});
        start = breakAt;
        firstChord = breakChord;
    }
}

} // namespace plimsy
