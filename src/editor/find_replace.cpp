/*
 * Finds a pattern in the song's lyrics and chords, steps through the matches in a circle and
 * replaces one or all of them. Matches are computed lazily: a change of song, pattern or options
 * calls invalidate, and the next matches() searches again. The current match is an index into that
 * list, paired with its line's id so that it can be found again after lines move. Replacements go
 * through replaceInLine, which may refuse a line, and reach the document by changeLines.
 */
#include "find_replace.h"

#include "platform/user_prompts.h"
#include "song_document.h"

#include <algorithm>
#include <tuple>

namespace plimsy {

FindReplace::FindReplace(SongDocument &document, UserPrompts &prompts, QObject *parent)
    : QObject(parent), m_document(document), m_prompts(prompts)
{
    // Match positions are line numbers and offsets, so each of these changes can make them point
    // at the wrong text.
    connect(&m_document, &SongDocument::edited, this, &FindReplace::invalidate);
    connect(&m_document, &SongDocument::songReplaced, this, &FindReplace::invalidate);
    connect(&m_document, &SongDocument::chordViewChanged, this, &FindReplace::invalidate);
}

void FindReplace::setPattern(const QString &pattern)
{
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    invalidate();
}

void FindReplace::setOptions(SearchOptions options)
{
    if (options.matchCase == m_options.matchCase && options.wholeWords == m_options.wholeWords)
        return;
    m_options = options;
    invalidate();
}

void FindReplace::invalidate()
{
    // The current match is kept by its line, wherever that line went.
    const SearchMatch was = m_current >= 0 ? m_matches.value(m_current) : SearchMatch();
    // Set after the old match was copied and before matches() is called below, which would
    // otherwise answer with the old list.
    m_stale = true;
    m_current = -1;
    if (was.line >= 0 && m_currentLineId) {
        const QList<LyricLine> &lines = m_document.song().lines;
        const auto line = std::find_if(lines.cbegin(), lines.cend(), [this](const LyricLine &l) {
            return l.id() == *m_currentLineId;
        });
        if (line != lines.cend()) {
            SearchMatch moved = was;
            moved.line = int(line - lines.cbegin());
            m_current = int(matches().indexOf(moved));
        }
    }
    if (m_current < 0)
        m_currentLineId.reset();
    emit matchesChanged();
}

const QList<SearchMatch> &FindReplace::matches() const
{
    if (m_stale) {
        m_matches = findInSong(m_document.song(), m_pattern, m_options);
        m_stale = false;
    }
    return m_matches;
}

// Takes -1 for no match, or an index into an up-to-date list: it reads m_matches directly, so
// callers run matches() or firstMatchAfter first.
void FindReplace::setCurrent(int position)
{
    m_current = position;
    m_currentLineId.reset();
    if (position >= 0)
        m_currentLineId = m_document.song().lines[m_matches[position].line].id();
    emit matchesChanged();
    if (position >= 0)
        emit currentLineWanted(m_matches[position].line);
}

// Compares line, then chord, then start, and includes a match exactly at that place. Lyric matches
// have a negative chord, so they come before the chords of their line. Gives -1 when nothing
// follows.
int FindReplace::firstMatchAfter(int line, int chord, qsizetype start) const
{
    const QList<SearchMatch> &all = matches();
    const auto after = std::find_if(all.cbegin(), all.cend(), [&](const SearchMatch &m) {
        return std::tie(m.line, m.chord, m.start) >= std::tie(line, chord, start);
    });
    return after == all.cend() ? -1 : int(after - all.cbegin());
}

void FindReplace::findNext(int fromLine)
{
    const QList<SearchMatch> &all = matches();
    if (all.isEmpty()) {
        setCurrent(-1);
        return;
    }
    // fromLine matters only while there is no current match. Past the end the search wraps: with
    // three matches, 2 leads to 3 and so to 0.
    int next = m_current >= 0 ? m_current + 1 : firstMatchAfter(std::max(fromLine, 0), -1, 0);
    if (next < 0 || next >= all.size())
        next = 0;
    setCurrent(next);
}

void FindReplace::findPrevious(int fromLine)
{
    const QList<SearchMatch> &all = matches();
    if (all.isEmpty()) {
        setCurrent(-1);
        return;
    }
    // Without a current match this is the one before the first at or after fromLine. If none
    // follows, -1 - 1 gives -2, which wraps to the last match, as 0 - 1 does.
    int previous =
        m_current >= 0 ? m_current - 1 : firstMatchAfter(std::max(fromLine, 0), -1, 0) - 1;
    if (previous < 0)
        previous = int(all.size()) - 1;
    setCurrent(previous);
}

bool FindReplace::replaceCurrent(const QString &replacement)
{
    // With no match chosen, the first call only selects one, so the user sees what the next call
    // will replace.
    if (m_current < 0) {
        findNext(0);
        return false;
    }
    const SearchMatch match = matches()[m_current];
    const LyricLine &line = m_document.song().lines[match.line];
    const LineReplacement replaced = replaceInLine(line, {match}, replacement);
    if (replaced.refusal != ReplaceRefusal::None) {
        reportRefusals({{match.line, replaced.refusal}});
        return false;
    }
    // Cleared before the change, so that invalidate does not try to hold on to the match being
    // replaced.
    m_current = -1;
    m_document.changeLines({replaced.line}, {match.line});
    // On from just past what was put in.
    const qsizetype past = match.chord < 0 ? match.start + replacement.size() : match.start + 1;
    // With "a" at 4 replaced by "aa", the search goes on from 6, so the inserted text is not
    // matched again. The result is -1 after the last match: this does not wrap.
    setCurrent(firstMatchAfter(match.line, match.chord, past));
    return true;
}

int FindReplace::replaceAll(const QString &replacement)
{
    const QList<SearchMatch> &all = matches();
    const QList<LyricLine> &lines = m_document.song().lines;
    QList<LyricLine> changed;
    QList<int> indices;
    QList<std::pair<int, ReplaceRefusal>> refused;
    int count = 0;
    for (qsizetype first = 0; first < all.size();) {
        const int line = all[first].line;
        qsizetype end = first;
        while (end < all.size() && all[end].line == line)
            ++end;
        LineReplacement replaced =
            replaceInLine(lines[line], all.mid(first, end - first), replacement);
        if (replaced.refusal != ReplaceRefusal::None) {
            refused.append({line, replaced.refusal});
        } else if (replaced.count > 0) {
            count += replaced.count;
            changed.append(std::move(replaced.line));
            indices.append(line);
        }
        first = end;
    }
    m_current = -1;
    // One call after the loop: a change made inside it could renew the list and lines that the
    // loop still reads.
    m_document.changeLines(changed, indices);
    if (!refused.isEmpty())
        reportRefusals(refused);
    return count;
}

// The list must not be empty, since message[0] is written below; both callers see to that. Clauses
// follow the order of the reasons table, not of the lines.
void FindReplace::reportRefusals(const QList<std::pair<int, ReplaceRefusal>> &refused)
{
    // One clause per reason: "Lines 4 and 9 would be too long; line 12 would
    // have no words left."
    const std::pair<ReplaceRefusal, const char *> reasons[] = {
        {ReplaceRefusal::TooLong, "would be too long"},
        {ReplaceRefusal::EmptyLyric, "would have no words left"},
        {ReplaceRefusal::NotAChord, "would have a chord that is empty or too long"},
    };
    QStringList clauses;
    for (const auto &[reason, text] : reasons) {
        QStringList numbers;
        for (const auto &[line, why] : refused) {
            // Lines count from 0 in the song and from 1 for the user.
            if (why == reason)
                numbers.append(QString::number(line + 1));
        }
        if (numbers.isEmpty())
            continue;
        // Three numbers read "4, 9 and 12", two read "4 and 9".
        QString names = numbers.size() == 1
                            ? numbers.first()
                            : numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", ")) +
                                  QStringLiteral(" and ") + numbers.last();
        const QString subject =
            numbers.size() == 1 ? QStringLiteral("line ") : QStringLiteral("lines ");
        clauses.append(subject + names + QLatin1Char(' ') + QLatin1String(text));
    }
    QString message = clauses.join(QStringLiteral("; "));
    message[0] = message[0].toUpper();
    message += refused.size() == 1 ? QStringLiteral(", so it was left as it was.")
                                   : QStringLiteral(", so they were left as they were.");
    m_prompts.showError(message);
}

} // namespace plimsy
