#include "chart_row.h"

#include "model/lyric_line.h"

#include <algorithm>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace plimsy {

namespace {

struct ChartToken
{
    enum class Kind { Chord, Bar, Mark };
    Kind kind;
    QString text;
    qint64 at;
};

bool isBarText(QStringView text)
{
    return text.contains(u'|') &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'|' || c == u':'; });
}

// A line written as a chart already ("| [C] . . . | [G] . . . |"): its
// text holds nothing but bars, beat marks and spaces.
bool isWrittenChart(const QString &lyrics)
{
    return !lyrics.trimmed().isEmpty() && std::all_of(lyrics.begin(), lyrics.end(), [](QChar c) {
        return c.isSpace() || QStringView(u"|:./-%").contains(c);
    });
}

QString simplified(const QStringList &pieces)
{
    return pieces.join(u' ').simplified();
}

// The chords put into a written chart's text where they stand.
QString fillWrittenChart(const LyricLine &line)
{
    QList<Chord> chords = line.chords;
    std::stable_sort(chords.begin(), chords.end(),
                     [](const Chord &a, const Chord &b) { return a.charIndex < b.charIndex; });
    QStringList pieces;
    qsizetype next = 0;
    for (qsizetype i = 0; i <= line.lyrics.size(); ++i) {
        while (next < chords.size() && chords[next].charIndex <= i)
            pieces.append(chords[next++].symbol);
        if (i < line.lyrics.size())
            pieces.append(line.lyrics.at(i));
    }
    while (next < chords.size())
        pieces.append(chords[next++].symbol);
    // Beat marks right after a bar or a chord read as the chart wrote them.
    return simplified(pieces);
}

QList<ChartToken> tokensOf(const LyricLine &line)
{
    QList<ChartToken> tokens;
    for (const Chord &annotation : line.annotations) {
        const QString text = annotation.symbol.trimmed();
        if (!text.isEmpty())
            tokens.append({isBarText(text) ? ChartToken::Kind::Bar : ChartToken::Kind::Mark, text,
                           annotation.charIndex});
    }
    for (const Chord &chord : line.chords)
        tokens.append({ChartToken::Kind::Chord, chord.symbol, chord.charIndex});
    // A bar and a chord at one character: the bar opens the chord's bar.
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const ChartToken &a, const ChartToken &b) { return a.at < b.at; });
    return tokens;
}

QString beats(const QString &chord, int count)
{
    QString text = chord;
    for (int i = 1; i < count; ++i)
        text += QStringLiteral(" .");
    return text;
}

// Bars the line wrote: each bar's chords share its beats, the first ones
// taking what does not divide.
QString withWrittenBars(const QList<ChartToken> &tokens, int beatsPerBar)
{
    QStringList pieces;
    QList<QString> bar;
    const auto closeBar = [&] {
        const int count = int(bar.size());
        for (int i = 0; i < count; ++i) {
            if (beatsPerBar >= count) {
                const int share = beatsPerBar / count + (i < beatsPerBar % count ? 1 : 0);
                pieces.append(beats(bar[i], share));
            } else {
                pieces.append(bar[i]);
            }
        }
        bar.clear();
    };
    for (const ChartToken &token : tokens) {
        switch (token.kind) {
        case ChartToken::Kind::Chord:
            bar.append(token.text);
            break;
        case ChartToken::Kind::Bar:
            closeBar();
            pieces.append(token.text);
            break;
        case ChartToken::Kind::Mark:
            closeBar();
            pieces.append(token.text);
            break;
        }
    }
    closeBar();
    return simplified(pieces);
}

// Bars guessed from a time signature: a chord at least every half bar in
// an even time (a bar in an odd one), the line as many bars as its words
// are long (about sixteen characters a bar), the spare room given to the
// chords the words hold longest.
QString withCountedBars(const QList<ChartToken> &tokens, const LyricLine &line, int beatsPerBar)
{
    QList<qsizetype> chordAt;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == ChartToken::Kind::Chord)
            chordAt.append(i);
    }
    const int count = int(chordAt.size());
    const int slotsPerBar = beatsPerBar >= 4 && beatsPerBar % 2 == 0 ? 2 : 1;
    const int beatsPerSlot = beatsPerBar / slotsPerBar;
    const qint64 length = std::max<qint64>(line.lyrics.trimmed().size(), 1);
    const int bars = std::max({(count + slotsPerBar - 1) / slotsPerBar, int((length + 8) / 16), 1});
    QList<int> shareOf(count, 1);
    QList<double> span(count, 1);
    for (int i = 0; i < count; ++i) {
        const qint64 from = tokens[chordAt[i]].at;
        const qint64 to = i + 1 < count ? tokens[chordAt[i + 1]].at : std::max(length, from + 1);
        span[i] = double(std::max<qint64>(to - from, 1));
    }
    for (int spare = bars * slotsPerBar - count; spare > 0; --spare) {
        int longest = 0;
        for (int i = 1; i < count; ++i) {
            if (span[i] / shareOf[i] > span[longest] / shareOf[longest])
                longest = i;
        }
        ++shareOf[longest];
    }

    QStringList pieces{QStringLiteral("|")};
    int beat = 0;
    int chord = 0;
    for (const ChartToken &token : tokens) {
        if (token.kind == ChartToken::Kind::Mark) {
            pieces.append(token.text);
            continue;
        }
        if (token.kind != ChartToken::Kind::Chord)
            continue;
        for (int b = 0; b < shareOf[chord] * beatsPerSlot; ++b) {
            if (beat > 0 && beat % beatsPerBar == 0)
                pieces.append(QStringLiteral("|"));
            pieces.append(b == 0 ? token.text : QStringLiteral("."));
            ++beat;
        }
        ++chord;
    }
    pieces.append(QStringLiteral("|"));
    return simplified(pieces);
}

// "(x2)", "3x", "×2" written in the words: the chart keeps it.
QString repeatMarkIn(const QString &lyrics)
{
    static const QRegularExpression mark(
        QStringLiteral(
            "(?:^|[\\s(\\[])((?:[x\u00D7]\\s?\\d+|\\d+\\s?[x\u00D7]))(?=$|[\\s)\\].,:])"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = mark.match(lyrics);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

int chartBeatsPerBar(const QString &time)
{
    const qsizetype slash = time.indexOf(u'/');
    if (slash <= 0)
        return 0;
    bool beatsOk = false;
    bool unitOk = false;
    const int beats = time.left(slash).trimmed().toInt(&beatsOk);
    const int unit = time.mid(slash + 1).trimmed().toInt(&unitOk);
    if (!beatsOk || !unitOk || beats < 1 || beats > 32 || unit < 1)
        return 0;
    if (unit >= 8 && beats % 3 == 0 && beats > 3)
        return beats / 3; // compound: counted in dotted beats
    return beats;
}

QString chartRow(const LyricLine &line, int beatsPerBar)
{
    if (line.chords.isEmpty())
        return {};
    if (isWrittenChart(line.lyrics))
        return fillWrittenChart(line);
    const QList<ChartToken> tokens = tokensOf(line);
    const bool hasBars = std::any_of(tokens.cbegin(), tokens.cend(), [](const ChartToken &t) {
        return t.kind == ChartToken::Kind::Bar;
    });
    QString row;
    if (hasBars)
        row = withWrittenBars(tokens, beatsPerBar);
    else if (beatsPerBar > 0)
        row = withCountedBars(tokens, line, beatsPerBar);
    else {
        QStringList symbols;
        for (const ChartToken &token : tokens)
            symbols.append(token.text);
        row = symbols.join(QStringLiteral("  "));
    }
    const QString repeat = repeatMarkIn(line.lyrics);
    if (!repeat.isEmpty() && !row.contains(repeat))
        row += QStringLiteral("  ") + repeat;
    return row;
}

} // namespace plimsy
