#pragma once

#include "text/song_search.h"

#include <optional>
#include <QList>
#include <QObject>
#include <QString>

namespace plimsy {

class SongDocument;
class UserPrompts;

// Find and replace over the song's lyrics and chord symbols. The matches are
// found again after every change to the song, and the current one is kept
// by its place. Replacing keeps the chords on their characters, and a
// Replace All is one undo step; a line that a replacement would spoil keeps
// its text, and the message names it.
class FindReplace : public QObject
{
    Q_OBJECT

public:
    FindReplace(SongDocument &document, UserPrompts &prompts, QObject *parent = nullptr);

    const QString &pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    SearchOptions options() const { return m_options; }
    void setOptions(SearchOptions options);

    const QList<SearchMatch> &matches() const;
    // Position of the current match in matches(), -1 when there is none.
    int current() const { return m_current; }

    // The next match after the current one, or the first on or after line
    // `fromLine` when there is none; round to the start after the last.
    void findNext(int fromLine);
    void findPrevious(int fromLine);
    // Replaces the current match (finding one first when there is none) and
    // goes on to the next. Answers whether something was replaced.
    bool replaceCurrent(const QString &replacement);
    // Every match at once; answers how many were replaced.
    int replaceAll(const QString &replacement);

signals:
    // The matches or the current one changed.
    void matchesChanged();
    // The current match is on `line`: the list shows it.
    void currentLineWanted(int line);

private:
    void invalidate();
    void setCurrent(int position);
    // The first match after (line, chord, start), in song order.
    int firstMatchAfter(int line, int chord, qsizetype start) const;
    void reportRefusals(const QList<std::pair<int, ReplaceRefusal>> &refused);

    SongDocument &m_document;
    UserPrompts &m_prompts;
    QString m_pattern;
    SearchOptions m_options;
    mutable QList<SearchMatch> m_matches;
    mutable bool m_stale = true;
    int m_current = -1;
    std::optional<LineId> m_currentLineId; // the line of the current match
};

} // namespace plimsy
