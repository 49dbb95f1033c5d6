/*
 * Tells chords and section headings from lyrics by matching whole tokens. The symbol and no-chord
 * tests judge one token; the line test splits at spaces and asks them about each piece, and the
 * heading test uses both to reject chords in brackets and to check what follows a colon. Nothing
 * is kept between calls but constant patterns and words, built on first use.
 */
#include "chord_tokens.h"

#include "text/white_space.h"

#include <QRegularExpression>
#include <QStringList>

namespace plimsy::ChordTokens {

namespace {

// Case counts, and suffix parts repeat in any order: "Cadd9/E" is C, add, 9, then the bass E.
// Parentheses match singly, not as pairs.
const QRegularExpression &chordPattern()
{
    // A note: a letter with its sharp or flat, also as German writes them
    // (Fis, Cis, Es, As, Des).
    static const QRegularExpression pattern(QStringLiteral(
        "^(?:[A-H](?:is|es|#|b|\u266F|\u266D)?|As|Es)"
        "(?:maj|min|mi|m|M|dim|aug|sus|add|no|alt|\u00B0|\u00F8|\\+|-|[0-9]|#|b|\u266F|\u266D|"
        "\\(|\\)|,)*"
        "(?:/(?:[A-H](?:is|es|#|b|\u266F|\u266D)?|As|Es))?$"));
    return pattern;
}

bool isExtra(QStringView token)
{
    static const QRegularExpression repeat(QStringLiteral("^(?:[x\u00D7][0-9]+|[0-9]+[x\u00D7])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression marks(QStringLiteral("^[|:/\\-.()%~*]+$"));
    return repeat.match(token).hasMatch() || marks.match(token).hasMatch();
}

// A token with its surrounding parentheses or bars taken off: "(C)", "|C|".
QStringView core(QStringView token)
{
    // Each side is stripped by itself, so "(C" and "G)" from "(C G)" both pass. "C(b5)" becomes
    // "C(b5", which the pattern still takes.
    while (!token.isEmpty() && QStringView(u"(|").contains(token.front()))
        token = token.sliced(1);
    while (!token.isEmpty() && QStringView(u")|").contains(token.back()))
        token.chop(1);
    return token;
}

const QStringList &sectionWords()
{
    static const QStringList words{
        "verse",       "chorus",  "bridge",    "intro", "outro",        "pre-chorus", "prechorus",
        "post-chorus", "refrain", "interlude", "solo",  "instrumental", "coda",       "tag",
        "hook",        "ending",  "break",     "pre",   "riff",         "vamp",       "turnaround"};
    return words;
}

} // namespace

bool isSectionName(QStringView text)
{
    // Only the first word counts, so "Verse 1" passes; blank text gives an empty word and fails.
    const QStringView firstWord = text.trimmed().split(u' ', Qt::SkipEmptyParts).value(0);
    return !firstWord.isEmpty() && sectionWords().contains(firstWord.toString().toLower());
}

bool isChordSymbol(QStringView token)
{
    return !token.isEmpty() && chordPattern().match(token).hasMatch();
}

bool isNoChord(QStringView token)
{
    static const QRegularExpression pattern(QStringLiteral("^N\\.?\\s?C\\.?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(token).hasMatch();
}

bool isChordLine(QStringView line)
{
    bool anyChord = false;
    for (QStringView token : line.split(u' ', Qt::SkipEmptyParts)) {
        token = token.trimmed();
        if (token.isEmpty())
            continue;
        const QStringView inner = core(token);
        if (isChordSymbol(inner) || isNoChord(inner))
            anyChord = true;
        else if (!isExtra(token))
            return false;
    }
    // Bars and repeats alone, as in "| x2", make no chord line.
    return anyChord;
}

// `rest` is written only when a label is returned; otherwise it keeps its old value.
std::optional<QString> sectionLabel(QStringView line, QString *rest)
{
    const QStringView text = line.trimmed();
    if (text.size() >= 3 && text.front() == u'[' && text.back() == u']') {
        // Blank by the lyrics' own rule (U+FEFF too) is no label.
        const QString inside = trimmedText(text.sliced(1, text.size() - 2));
        // "[Am]" is a chord, and "[C] la [G]" also begins and ends with brackets: its inner "["
        // gives it away.
        if (inside.isEmpty() || isChordSymbol(inside) || isNoChord(inside) || inside.contains(u'['))
            return std::nullopt;
        if (rest)
            rest->clear();
        return inside;
    }
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    const QString head = trimmedText(text.first(colon));
    if (!isSectionName(head) || head.size() > 24)
        return std::nullopt;
    const QStringView after = text.sliced(colon + 1).trimmed();
    // "Chorus: and then the words" is a lyric; only chords may follow.
    if (!after.isEmpty() && !isChordLine(after))
        return std::nullopt;
    if (rest)
        *rest = after.toString();
    return head;
}

} // namespace plimsy::ChordTokens
