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

// "Capo 2", "Capo: 3", "capo 1st" is none: a whole number from 1 to 11.
std::optional<int> capoLine(const QString &line)
{
    QString text = trimmedText(line).toLower();
    if (!text.startsWith(u"capo"))
        return std::nullopt;
    text = trimmedText(QStringView(text).sliced(4));
    if (text.startsWith(u':'))
        text = trimmedText(QStringView(text).sliced(1));
    bool whole = false;
    const int fret = text.toInt(&whole);
    if (!whole || fret < 1 || fret > Song::maxCapo)
        return std::nullopt;
    return fret;
}

// "Key: A", "Key Bbm".
std::optional<MusicalKey> keyLine(const QString &line)
{
    QString text = trimmedText(line);
    if (!text.startsWith(u"key", Qt::CaseInsensitive))
        return std::nullopt;
    text = trimmedText(QStringView(text).sliced(3));
    if (text.startsWith(u':'))
        text = trimmedText(QStringView(text).sliced(1));
    return MusicalKey::fromName(text);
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
        !ChordTokens::sectionLabel(lines[first]) && !title.isEmpty() && title.size() <= 80 &&
        !capoLine(title) && !keyLine(title)) {
        chart.title = title;
        // "Title - Artist", "Title by Artist".
        for (const QLatin1String between : {QLatin1String(" - "), QLatin1String(" by ")}) {
            const qsizetype at = title.indexOf(between, 0, Qt::CaseInsensitive);
            if (at > 0 && at + between.size() < title.size()) {
                chart.title = trimmedText(QStringView(title).first(at));
                chart.artist = trimmedText(QStringView(title).sliced(at + between.size()));
                break;
            }
        }
        first += 2;
    }
    std::optional<SectionStart> pendingSection;
    const auto add = [&result, &pendingSection](LyricLine line) {
        // A section starts at its first line that holds something.
        if (pendingSection && !(line.lyrics.isEmpty() && line.chords.isEmpty())) {
            line.sectionStart = std::move(pendingSection);
            pendingSection.reset();
        }
        result.append(std::move(line));
    };
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (isBlank(line)) {
            if (!result.isEmpty())
                result.append(LyricLine());
            continue;
        }
        if (const auto fret = capoLine(line); fret && chart.capo == 0) {
            chart.capo = *fret;
            continue;
        }
        if (const auto key = keyLine(line); key && !chart.key) {
            chart.key = key;
            continue;
        }
        QString rest;
        if (const auto label = ChordTokens::sectionLabel(line, &rest)) {
            pendingSection = SectionStart{sectionKindForHeading(*label), *label};
            if (!rest.isEmpty())
                add(merged(rest, QString()));
            continue;
        }
        if (ChordTokens::isChordLine(line)) {
            const bool lyricBelow = i + 1 < lines.size() && !isBlank(lines[i + 1]) &&
                                    !isChordLine(i + 1) && !ChordTokens::sectionLabel(lines[i + 1]);
            if (lyricBelow) {
                add(merged(line, lines[i + 1]));
                ++i;
            } else {
                add(merged(line, QString()));
            }
            continue;
        }
        add(LyricLine(line));
    }
    while (!result.isEmpty() && result.constLast().lyrics.isEmpty() &&
           result.constLast().chords.isEmpty())
        result.removeLast();
    return chart;
}

bool looksLikeChart(const QStringList &lines)
{
    for (const QString &raw : lines) {
        // Chords may be set apart by tabs as well as spaces.
        const QString line = TextColumns::expandTabs(raw);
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
            const QString heading = line.sectionStart->label.isEmpty()
                                        ? sectionKindTitle(line.sectionStart->kind)
                                        : line.sectionStart->label;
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
