#include "chord_chart.h"

#include "chord_spacing.h"
#include "chord_tokens.h"
#include "text/white_space.h"
#include "text_columns.h"

namespace plimsy::ChordChart {

namespace {

struct ChordAtColumn
{
    QString symbol;
    int column = 0;
};

// The chords of a chord line with the columns they start at.
QList<ChordAtColumn> chordsOf(const QString &line)
{
    const QList<int> columns = TextColumns::startColumns(line);
    QList<ChordAtColumn> chords;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < line.size() && !line[end].isSpace())
            ++end;
        QStringView token = QStringView(line).sliced(i, end - i);
        int column = columns[i];
        // "(C)" or "|C|": the chord, at the column of its first letter.
        while (!token.isEmpty() && QStringView(u"(|").contains(token.front())) {
            token = token.sliced(1);
            ++column;
        }
        while (!token.isEmpty() && QStringView(u")|").contains(token.back()))
            token.chop(1);
        if (ChordTokens::isChordSymbol(token) || ChordTokens::isNoChord(token))
            chords.append({token.toString(), column});
        i = end;
    }
    return chords;
}

LyricLine merged(const QString &chordLine, const QString &lyrics)
{
    const QList<int> columns = TextColumns::startColumns(lyrics);
    const int width = columns.constLast();
    QList<Chord> chords;
    for (const ChordAtColumn &chord : chordsOf(chordLine)) {
        qint64 index;
        if (chord.column >= width) {
            index = lyrics.size() + (chord.column - width); // spaces, one column each
        } else {
            // The character whose columns hold the chord's first column.
            index = std::upper_bound(columns.cbegin(), columns.cend() - 1, chord.column) -
                    columns.cbegin() - 1;
            while (index > 0 && lyrics[index].isLowSurrogate())
                --index;
        }
        chords.append(Chord{chord.symbol, index});
    }
    return ChordSpacing::spread(lyrics, chords, SongLayout::defaultLyricsFontSize);
}

bool isBlank(const QString &line)
{
    return trimmedText(line).isEmpty();
}

} // namespace

Chart read(const QStringList &rawLines)
{
    QStringList lines;
    lines.reserve(rawLines.size());
    for (const QString &raw : rawLines)
        lines.append(withoutTrailingWhiteSpace(TextColumns::expandTabs(raw)).toString());

    Chart chart;
    QList<LyricLine> &result = chart.lines;
    const auto isChordLine = [&lines](qsizetype i) {
        return ChordTokens::isChordLine(lines[i]) && !ChordTokens::sectionLabel(lines[i]);
    };
    qsizetype first = 0;
    while (first < lines.size() && isBlank(lines[first]))
        ++first;
    // (U+FEFF counts as a blank: byte order marks a file repeats at its
    // start are no part of a title.)
    const QString title = trimmedText(lines.value(first));
    if (first + 1 < lines.size() && isBlank(lines[first + 1]) && !isChordLine(first) &&
        !ChordTokens::sectionLabel(lines[first]) && !title.isEmpty() && title.size() <= 80) {
        chart.title = title;
        first += 2;
    }
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (isBlank(line)) {
            if (!result.isEmpty())
                result.append(LyricLine());
            continue;
        }
        QString rest;
        if (const auto label = ChordTokens::sectionLabel(line, &rest)) {
            result.append(LyricLine(*label));
            if (!rest.isEmpty())
                result.append(merged(rest, QString()));
            continue;
        }
        if (ChordTokens::isChordLine(line)) {
            const bool lyricBelow = i + 1 < lines.size() && !isBlank(lines[i + 1]) &&
                                    !isChordLine(i + 1) && !ChordTokens::sectionLabel(lines[i + 1]);
            if (lyricBelow) {
                result.append(merged(line, lines[i + 1]));
                ++i;
            } else {
                result.append(merged(line, QString()));
            }
            continue;
        }
        result.append(LyricLine(line));
    }
    while (!result.isEmpty() && result.constLast().lyrics.isEmpty() &&
           result.constLast().chords.isEmpty())
        result.removeLast();
    return chart;
}

bool looksLikeChart(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (ChordTokens::isChordLine(line) && !ChordTokens::sectionLabel(line))
            return true;
    }
    return false;
}

QByteArray write(const Song &song)
{
    QString text;
    if (const QString title = trimmedText(song.title); !title.isEmpty())
        text += title + QStringLiteral("\n\n");
    for (const LyricLine &line : song.lines) {
        // A section starts under its heading: "[Verse 1]", "[Chorus]".
        if (line.sectionStart) {
            QString heading = line.sectionStart->label;
            if (heading.isEmpty()) {
                heading = sectionKindName(line.sectionStart->kind);
                heading[0] = heading[0].toUpper();
                heading.replace(QStringLiteral("PreChorus"), QStringLiteral("Pre-Chorus"));
            }
            text += u'[' + heading + QStringLiteral("]\n");
        }
        if (line.type == LineType::ChorusRecall) {
            text += u'[' + (line.lyrics.isEmpty() ? QStringLiteral("Chorus") : line.lyrics) +
                    QStringLiteral("]\n");
            continue;
        }
        if (line.chords.isEmpty()) {
            text += line.lyrics + u'\n';
            continue;
        }
        QList<Chord> chords = line.chords;
        std::stable_sort(chords.begin(), chords.end(),
                         [](const Chord &a, const Chord &b) { return a.charIndex < b.charIndex; });
        QString lyrics = TextColumns::expandTabs(line.lyrics);
        const QList<int> columns = TextColumns::startColumns(lyrics);
        const int width = columns.constLast();
        QString chordLine;
        int end = -1;       // the column after the last symbol written
        int lastStart = -1; // where the last symbol begins
        for (const Chord &chord : chords) {
            const qint64 index = std::max<qint64>(chord.charIndex, 0);
            int column =
                index < lyrics.size() ? columns[index] : int(width + index - lyrics.size());
            // A space at least between two symbols, or they read as one word.
            column = std::max(column, end + 1);
            const QString symbol = QString(chord.symbol).remove(u' ');
            chordLine += QString(column - TextColumns::width(chordLine), u' ') + symbol;
            end = column + TextColumns::width(symbol);
            lastStart = column;
        }
        // A line of chords only is its chord line alone (a line of blanks
        // under it would read back as a paragraph break).
        if (trimmedText(lyrics).isEmpty()) {
            text += chordLine + u'\n';
            continue;
        }
        // The lyric reaches under every chord, so each keeps a character.
        if (width <= lastStart)
            lyrics += QString(lastStart + 1 - width, u' ');
        text += chordLine + u'\n' + lyrics + u'\n';
    }
    return text.toUtf8();
}

} // namespace plimsy::ChordChart
