#include "long_line_split.h"

#include "lyric_width_formatter.h"

#include <algorithm>
#include <QTextBoundaryFinder>

namespace plimsy {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

// The units of the text up to each grapheme boundary: `at` the boundaries,
// `units` the width before each.
struct GraphemeWidths
{
    QList<qsizetype> at;
    QList<int> units;
};

GraphemeWidths measure(const QString &text)
{
    GraphemeWidths widths;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype previous = 0;
    int sum = 0;
    widths.at.append(0);
    widths.units.append(0);
    while (finder.toNextBoundary() != -1) {
        const qsizetype position = finder.position();
        if (position <= previous)
            continue;
        sum +=
            LyricWidthFormatter::textUnits(QStringView(text).sliced(previous, position - previous));
        widths.at.append(position);
        widths.units.append(sum);
        previous = position;
    }
    return widths;
}

} // namespace

QList<LyricLine> splitLongLine(const LyricLine &line, int maxUnits)
{
    const QString &text = line.lyrics;
    const GraphemeWidths widths = measure(text);
    if (widths.units.constLast() <= maxUnits || maxUnits <= 0)
        return {line};
    // Where each line of the cut begins and ends (before its trailing
    // blanks), as boundaries of graphemes.
    struct Piece
    {
        qsizetype start;
        qsizetype end;
    };
    QList<Piece> pieces;
    qsizetype first = 0; // index into widths of the piece's start
    const qsizetype count = widths.at.size() - 1;
    while (first < count) {
        const int startUnits = widths.units[first];
        if (widths.units[count] - startUnits <= maxUnits) {
            pieces.append({widths.at[first], text.size()});
            break;
        }
        // The last boundary within the limit, and the last one of those
        // that is at a blank (the end of a word).
        qsizetype fits = first + 1;
        while (fits + 1 <= count && widths.units[fits + 1] - startUnits <= maxUnits)
            ++fits;
        qsizetype wordEnd = -1;
        for (qsizetype b = fits; b > first; --b) {
            if (b < count && isBlank(text[widths.at[b]])) {
                wordEnd = b;
                break;
            }
        }
        qsizetype end = wordEnd > first ? wordEnd : fits;
        // Trailing blanks stay behind; the next line starts at its word.
        qsizetype next = end;
        while (next < count && isBlank(text[widths.at[next]]))
            ++next;
        qsizetype trimmedEnd = end;
        while (trimmedEnd > first && isBlank(text[widths.at[trimmedEnd - 1]]))
            --trimmedEnd;
        pieces.append({widths.at[first], widths.at[trimmedEnd]});
        // The blanks between pieces belong to no line; a chord on them goes
        // with the next.
        first = next;
    }
    QList<LyricLine> lines;
    lines.reserve(pieces.size());
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        LyricLine part(text.sliced(pieces[p].start, pieces[p].end - pieces[p].start));
        part.type = line.type;
        if (p == 0)
            part.sectionStart = line.sectionStart;
        lines.append(std::move(part));
    }
    // Each chord to the piece whose text holds it; one on the blanks after a
    // piece to the start of the next; one before the text stays on the first.
    const auto place = [&](const Chord &chord, QList<Chord> LyricLine::*marks) {
        qsizetype p = 0;
        while (p + 1 < pieces.size() && pieces[p + 1].start <= chord.charIndex)
            ++p;
        qint64 index =
            chord.charIndex < pieces[p].start ? chord.charIndex : chord.charIndex - pieces[p].start;
        if (p + 1 < pieces.size() && chord.charIndex >= pieces[p].end) {
            ++p;
            index = 0;
        }
        (lines[p].*marks).append(Chord{chord.symbol, index});
    };
    for (const Chord &chord : line.chords)
        place(chord, &LyricLine::chords);
    for (const Chord &chord : line.annotations)
        place(chord, &LyricLine::annotations);
    for (LyricLine &part : lines) {
        for (QList<Chord> *marks : {&part.chords, &part.annotations})
            std::stable_sort(marks->begin(), marks->end(), [](const Chord &a, const Chord &b) {
                return a.charIndex < b.charIndex;
            });
    }
    return lines;
}

} // namespace plimsy
