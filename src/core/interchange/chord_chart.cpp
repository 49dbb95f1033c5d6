#include "chord_chart.h"

#include "chord_spacing.h"
#include "chord_tokens.h"
#include "text/white_space.h"
#include "text_columns.h"
#include "theory/capo_shapes.h"
#include "theory/chord_notation.h"

#include <algorithm>
#include <tuple>

namespace plimsy::ChordChart {

namespace {

// "(Chorus)", "(Refrain)", "(Chorus again)": a chorus recalled, as a chart
// writes it (in brackets it would start a chorus). The words in it, or an
// empty text for a plain "(Chorus)".
std::optional<QString> recallLine(const QString &line)
{
    const QString text = line.trimmed();
    if (text.size() < 3 || !text.startsWith(u'(') || !text.endsWith(u')'))
        return std::nullopt;
    const QString inside = text.mid(1, text.size() - 2).trimmed();
    // "(Chorus: Again)": a recall under a label that does not say chorus.
    if (inside.startsWith(u"Chorus:", Qt::CaseInsensitive) && inside.size() > 7)
        return trimmedText(QStringView(inside).sliced(7));
    if (!ChordTokens::isSectionName(inside) || sectionKindForHeading(inside) != SectionKind::Chorus)
        return std::nullopt;
    return inside.compare(u"Chorus", Qt::CaseInsensitive) == 0 ? QString() : inside;
}

struct ChordAtColumn
{
    QString symbol;
    int column = 0;
};

// A bar line of a chart: "|", "||", "|:", ":|".
bool isBar(QStringView token)
{
    if (!token.contains(u'|'))
        return false;
    return std::all_of(token.begin(), token.end(), [](QChar c) { return c == u'|' || c == u':'; });
}

// The chords and bar lines of a chord line with the columns they start at.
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
        if (isBar(token)) {
            chords.append({token.toString(), column});
            i = end;
            continue;
        }
        // "(C)" or "|C|": the chord, at the column of its first letter; the
        // bars around it kept in their own columns.
        while (!token.isEmpty() && QStringView(u"(|").contains(token.front())) {
            if (token.front() == u'|')
                chords.append({QStringLiteral("|"), column});
            token = token.sliced(1);
            ++column;
        }
        bool barAfter = false;
        while (!token.isEmpty() && QStringView(u")|").contains(token.back())) {
            barAfter = barAfter || token.back() == u'|';
            token.chop(1);
        }
        if (ChordTokens::isChordSymbol(token) || ChordTokens::isNoChord(token))
            chords.append({token.toString(), column});
        if (barAfter)
            chords.append({QStringLiteral("|"), columns[end - 1]});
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
    // Bars take their room like chords, then stand apart from them: words
    // over a character, never transposed.
    LyricLine line = ChordSpacing::spread(lyrics, chords, SongLayout::defaultLyricsFontSize);
    const auto bars = std::stable_partition(line.chords.begin(), line.chords.end(),
                                            [](const Chord &c) { return !isBar(c.symbol); });
    line.annotations = QList<Chord>(bars, line.chords.end());
    line.chords.erase(bars, line.chords.end());
    return line;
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

// The key named on "Key: A", "Key Bbm" (also "Key: H", "Key: Sol").
QString keyLineText(const QString &line)
{
    QString text = trimmedText(line);
    if (!text.startsWith(u"key", Qt::CaseInsensitive))
        return {};
    text = trimmedText(QStringView(text).sliced(3));
    if (text.startsWith(u':'))
        text = trimmedText(QStringView(text).sliced(1));
    return text;
}

// "Title: Last Kind Words - Geeshie Wiley - 1930", "Artist: …": how a
// chart writes a title or artist its first line could not hold whole.
std::optional<QString> namedLine(const QString &line, QLatin1String name)
{
    const QString text = trimmedText(line);
    if (!text.startsWith(name, Qt::CaseInsensitive) || text.size() <= name.size() ||
        text[name.size()] != u':')
        return std::nullopt;
    return trimmedText(QStringView(text).sliced(name.size() + 1));
}

// "Title - Artist": the artist split off only where the line holds one
// " - ", so that a title with dashes of its own ("Last Kind Words - Geeshie
// Wiley - 1930") stays whole. " by " splits nothing: too many titles hold
// it ("Stand by Me").
std::pair<QString, QString> titleAndArtist(const QString &line)
{
    const QLatin1String between(" - ");
    const qsizetype at = line.indexOf(between);
    if (at <= 0 || line.indexOf(between, at + 1) >= 0 || at + between.size() >= line.size())
        return {line, QString()};
    return {trimmedText(QStringView(line).first(at)),
            trimmedText(QStringView(line).sliced(at + between.size()))};
}

// The marker a chart writes after a line of chords that stands over a
// line of words without chords: "C  G  x1" (played once, no words), so the
// two are not read as one line.
constexpr QLatin1String chordsAloneMark("x1");

bool endsWithChordsAloneMark(const QString &line)
{
    const QString text = trimmedText(line);
    return text.endsWith(chordsAloneMark, Qt::CaseInsensitive) &&
           text.size() > chordsAloneMark.size() &&
           text[text.size() - chordsAloneMark.size() - 1].isSpace();
}

constexpr SectionKind namedKinds[] = {
    SectionKind::Verse,        SectionKind::Chorus, SectionKind::Bridge,
    SectionKind::PreChorus,    SectionKind::Intro,  SectionKind::Outro,
    SectionKind::Instrumental, SectionKind::Tab,    SectionKind::Grid};

// A section as its heading names it: the kind's own name in lower case
// ("[chorus]", "[tab]") is a section without a label; "[Tab: Riff]" a
// section of that kind under a label that does not name it; any other
// heading is the label, of the kind it names.
SectionStart sectionOfHeading(const QString &heading)
{
    for (const SectionKind kind : namedKinds) {
        const QString name = sectionKindTitle(kind);
        if (heading == name.toLower())
            return SectionStart{kind, QString()};
        if (heading.startsWith(name + u':', Qt::CaseInsensitive)) {
            const QString label = trimmedText(QStringView(heading).sliced(name.size() + 1));
            if (!label.isEmpty())
                return SectionStart{kind, label};
        }
    }
    return SectionStart{sectionKindForHeading(heading), heading};
}

// The heading a chart writes for a section, read back by sectionOfHeading.
QString headingOf(const SectionStart &section)
{
    if (section.label.isEmpty())
        return sectionKindTitle(section.kind).toLower();
    const bool named = std::find(std::begin(namedKinds), std::end(namedKinds), section.kind) !=
                       std::end(namedKinds);
    if (named && sectionOfHeading(section.label) != section)
        return sectionKindTitle(section.kind) + QStringLiteral(": ") + section.label;
    return section.label;
}

std::optional<MusicalKey> keyLine(const QString &line)
{
    const QString text = keyLineText(line);
    if (text.isEmpty())
        return std::nullopt;
    for (const ChordNotation notation :
         {ChordNotation::English, ChordNotation::German, ChordNotation::Solfege}) {
        if (auto key = MusicalKey::fromName(chordToEnglish(text, notation)))
            return key;
    }
    return std::nullopt;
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
    // A title stands alone, or over the chart's key and capo lines.
    const bool apart =
        first + 1 < lines.size() &&
        (isBlank(lines[first + 1]) || capoLine(lines[first + 1]) || keyLine(lines[first + 1]));
    const bool named = namedLine(title, QLatin1String("Title")).has_value();
    if (apart && !named && !isChordLine(first) && !ChordTokens::sectionLabel(lines[first]) &&
        !title.isEmpty() && title.size() <= 80 && !capoLine(title) && !keyLine(title)) {
        std::tie(chart.title, chart.artist) = titleAndArtist(title);
        first += isBlank(lines[first + 1]) ? 2 : 1;
    }
    std::optional<SectionStart> pendingSection;
    // The last line of the open section that holds something: a section
    // ends there when the next one begins, at a recall and at the end.
    qsizetype sectionLast = -1;
    const auto add = [&result, &pendingSection, &sectionLast](LyricLine line) {
        const bool holdsSomething = !(line.lyrics.isEmpty() && line.chords.isEmpty());
        // A section starts at its first line that holds something.
        if (pendingSection && holdsSomething) {
            line.sectionStart = std::move(pendingSection);
            pendingSection.reset();
            sectionLast = result.size();
        } else if (sectionLast >= 0 && holdsSomething) {
            sectionLast = result.size();
        }
        result.append(std::move(line));
    };
    const auto endSection = [&result, &sectionLast] {
        if (sectionLast >= 0)
            result[sectionLast].sectionEnd = true;
        sectionLast = -1;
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
            chart.keyText = keyLineText(line);
            continue;
        }
        // Before the first line of the song: its title and artist, whole.
        if (result.isEmpty()) {
            if (const auto named = namedLine(line, QLatin1String("Title"));
                named && chart.title.isEmpty()) {
                chart.title = *named;
                continue;
            }
            if (const auto named = namedLine(line, QLatin1String("Artist"));
                named && chart.artist.isEmpty()) {
                chart.artist = *named;
                continue;
            }
        }
        if (const auto recall = recallLine(line)) {
            endSection();
            LyricLine again(*recall);
            again.type = LineType::ChorusRecall;
            result.append(std::move(again));
            continue;
        }
        QString rest;
        if (const auto label = ChordTokens::sectionLabel(line, &rest)) {
            endSection();
            pendingSection = sectionOfHeading(*label);
            if (!rest.isEmpty())
                add(merged(rest, QString()));
            continue;
        }
        if (ChordTokens::isChordLine(line)) {
            const bool lyricBelow =
                i + 1 < lines.size() && !isBlank(lines[i + 1]) && !isChordLine(i + 1) &&
                !ChordTokens::sectionLabel(lines[i + 1]) && !endsWithChordsAloneMark(line);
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
    endSection();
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

QByteArray write(const Song &sounding)
{
    // Over a capo a chart shows the shapes played, in the key they are
    // played in, as it is read.
    const Song song = withCapoShapes(sounding);
    QString text;
    const QString title = trimmedText(song.title);
    const QString artist = trimmedText(song.artist);
    // A first line that would not read back as this title and artist (one
    // with dashes of its own, one that looks like chords, a heading or a
    // setting) names them on lines of their own.
    const QString firstLine = artist.isEmpty() ? title : title + QStringLiteral(" - ") + artist;
    const Chart asRead = read({firstLine, QString()});
    const bool plain = asRead.lines.isEmpty() && asRead.title == title && asRead.artist == artist;
    if (!title.isEmpty() && plain)
        text += firstLine;
    else if (!title.isEmpty())
        text += QStringLiteral("Title: ") + title +
                (artist.isEmpty() ? QString() : QStringLiteral("\nArtist: ") + artist);
    QStringList settings;
    if (const auto key = song.capo != 0 ? shapeKey(song) : song.key)
        settings.append(QStringLiteral("Key: ") + chordFromEnglish(key->name(), song.notation));
    if (song.capo != 0)
        settings.append(QStringLiteral("Capo %1").arg(song.capo));
    if (!title.isEmpty() || !settings.isEmpty())
        text += (title.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                (settings.isEmpty() ? QString() : settings.join(u'\n') + QStringLiteral("\n\n"));
    for (qsizetype l = 0; l < song.lines.size(); ++l) {
        const LyricLine &line = song.lines[l];
        // A section starts under its heading: "[Verse 1]", "[Chorus]".
        if (line.sectionStart)
            text += u'[' + headingOf(*line.sectionStart) + QStringLiteral("]\n");
        if (line.type == LineType::ChorusRecall) {
            // In parentheses, so that it reads back as a recall, not as the
            // heading of a new chorus.
            QString recall = line.lyrics.isEmpty() ? QStringLiteral("Chorus") : line.lyrics;
            if (recallLine(u'(' + recall + u')') != line.lyrics)
                recall = QStringLiteral("Chorus: ") + recall;
            text += u'(' + recall + QStringLiteral(")\n");
            continue;
        }
        // Bar lines stand in the chord line with the chords.
        QList<Chord> chords = line.chords;
        for (const Chord &annotation : line.annotations) {
            if (isBar(annotation.symbol))
                chords.append(annotation);
        }
        if (chords.isEmpty()) {
            text += line.lyrics + u'\n';
            continue;
        }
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
            // Over a line of words without chords it is marked as played
            // alone, or it would read back as that line's chords.
            const LyricLine *next = l + 1 < song.lines.size() ? &song.lines[l + 1] : nullptr;
            const bool wordsBelow = next && !next->sectionStart &&
                                    next->type != LineType::ChorusRecall &&
                                    next->chords.isEmpty() && !isBlank(next->lyrics);
            text += chordLine + (wordsBelow ? QStringLiteral("  ") + chordsAloneMark : QString()) +
                    u'\n';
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
