/*
 * Finds a pattern in lyrics and chord symbols and replaces the matches found. The search records
 * positions as UTF-16 offsets into one lyric or symbol, and the replacement relies on them, so the
 * matches must come from the line in its present state. Replacement works on a copy of the line
 * and checks it only when all matches are done, so a refusal can hand back the untouched original.
 */
#include "song_search.h"

#include "text/chords_following_edit.h"
#include "text/dropped_chord.h"
#include "text/lyric_width_formatter.h"
#include "text/white_space.h"

#include <algorithm>

namespace plimsy {

namespace {

// Low surrogates count with their pair's high one: a word of astral letters
// is still a word.
bool continuesWord(QStringView text, qsizetype at)
{
    // Either edge of the text ends a word, so a position outside it is a valid question here.
    if (at < 0 || at >= text.size())
        return false;
    // The one code point there, not the rest of the text.
    const char32_t c =
        text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()
            ? QChar::surrogateToUcs4(text[at], text[at + 1])
            : text[at].unicode();
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == u'_';
}

bool startsWordHere(QStringView text, qsizetype at)
{
    if (at <= 0)
        return true;
    // When the unit before is the second half of a pair, step to the first half, so that the whole
    // code point is judged and not a lone surrogate.
    qsizetype before = at - 1;
    if (text[before].isLowSurrogate() && before > 0)
        --before;
    return !continuesWord(text, before);
}

// The pattern must not be empty: its match would have no length, and the search would stay at the
// same place without end. Both callers return early for that.
void findIn(QStringView text, const QString &pattern, SearchOptions options, int line, int chord,
            QList<SearchMatch> &matches)
{
    const Qt::CaseSensitivity sensitivity =
        options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype from = 0;
    while (from <= text.size()) {
        const qsizetype at = text.indexOf(pattern, from, sensitivity);
        if (at < 0)
            return;
        const qsizetype end = at + pattern.size();
        if (options.wholeWords && (!startsWordHere(text, at) || continuesWord(text, end))) {
            // A rejected place moves the search on by one unit only, since a whole word may begin
            // inside it.
            from = at + 1;
            continue;
        }
        matches.append({line, chord, at, pattern.size()});
        // Accepted matches never overlap: "aa" in "aaaa" is found at 0 and 2, not at 1.
        from = end;
    }
}

} // namespace

QList<SearchMatch> findInLine(const LyricLine &line, int lineIndex, const QString &pattern,
                              SearchOptions options)
{
    QList<SearchMatch> matches;
    if (pattern.isEmpty())
        return matches;
    findIn(line.lyrics, pattern, options, lineIndex, -1, matches);
    for (int i = 0; i < line.chords.size(); ++i)
        findIn(line.chords[i].symbol, pattern, options, lineIndex, i, matches);
    return matches;
}

QList<SearchMatch> findInSong(const Song &song, const QString &pattern, SearchOptions options)
{
    QList<SearchMatch> matches;
    if (pattern.isEmpty())
        return matches;
    for (int i = 0; i < song.lines.size(); ++i)
        matches += findInLine(song.lines[i], i, pattern, options);
    return matches;
}

LineReplacement replaceInLine(const LyricLine &line, const QList<SearchMatch> &matches,
                              const QString &replacement)
{
    LineReplacement result{line, 0, ReplaceRefusal::None};
    LyricLine &changed = result.line;
    // From the right, so the matches still to come keep their positions.
    QList<SearchMatch> ordered = matches;
    // The lyric has chord -1, so its matches come after those of the chords.
    std::sort(ordered.begin(), ordered.end(), [](const SearchMatch &a, const SearchMatch &b) {
        return a.chord != b.chord ? a.chord > b.chord : a.start > b.start;
    });
    QList<bool> chordChanged(changed.chords.size(), false);
    for (const SearchMatch &match : std::as_const(ordered)) {
        if (match.chord >= changed.chords.size())
            continue;
        QString &text = match.chord < 0 ? changed.lyrics : changed.chords[match.chord].symbol;
        // A match that does not fit the text is passed over and not counted.
        if (match.start < 0 || match.start + match.length > text.size())
            continue;
        if (match.chord >= 0)
            chordChanged[match.chord] = true;
        if (match.chord < 0) {
            QString after = text;
            after.replace(match.start, match.length, replacement);
            // The chords are moved once per match, while old and new lyric differ in that one
            // place. This has to come before the new text is stored, because `text` is the lyric
            // itself.
            changed.chords = chordsFollowingEdit(text, after, std::move(changed.chords));
            text = std::move(after);
        } else {
            text.replace(match.start, match.length, replacement);
        }
        ++result.count;
    }

    // A refusal gives back the original line with a count of 0, so replacements already made in
    // other chords or in the lyric are dropped too.
    const auto refuse = [&line](ReplaceRefusal why) { return LineReplacement{line, 0, why}; };
    // With the lyric unchanged its checks are skipped, so a line with chords and no words is not
    // refused as empty.
    if (changed.lyrics != line.lyrics) {
        // Lines keep no blanks at their ends, as when typed.
        QString trimmed = trimmedText(changed.lyrics);
        if (trimmed.isEmpty())
            return refuse(ReplaceRefusal::EmptyLyric);
        if (trimmed != changed.lyrics) {
            // Trimming is one more edit the chords must follow: a blank lost at the front shifts
            // the characters they stand on.
            changed.chords =
                chordsFollowingEdit(changed.lyrics, trimmed, std::move(changed.chords));
            changed.lyrics = std::move(trimmed);
        }
        // A line that was already longer (read from a file) may stay so,
        // but may not grow.
        const int limit =
            std::max(LyricWidthFormatter::lyricLimit, LyricWidthFormatter::textUnits(line.lyrics));
        if (LyricWidthFormatter::textUnits(changed.lyrics) > limit)
            return refuse(ReplaceRefusal::TooLong);
    }
    // Only the symbols replaced are checked: a long one a file held stays.
    for (qsizetype i = 0; i < chordChanged.size(); ++i) {
        if (!chordChanged[i])
            continue;
        const std::optional<QString> symbol = chordSymbolFromDroppedText(changed.chords[i].symbol);
        if (!symbol)
            return refuse(ReplaceRefusal::NotAChord);
        // The symbol is kept in the form the check returned.
        changed.chords[i].symbol = *symbol;
    }
    return result;
}

} // namespace plimsy
