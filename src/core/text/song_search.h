#pragma once

#include "model/song.h"

#include <optional>
#include <QList>
#include <QString>

namespace plimsy {

struct SearchOptions
{
    bool matchCase = false;
    // A match must not continue a word on either side (letters, digits,
    // marks and "_" make words).
    bool wholeWords = false;
};

// One place the pattern was found: in a line's lyric (chord -1) or in the
// symbol of the line's chord at that list position.
struct SearchMatch
{
    int line = -1;
    int chord = -1;
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const SearchMatch &) const = default;
};

// Every match in song order: line by line, the lyric's matches from the
// left, then the chords' in their list order. An empty pattern finds
// nothing.
QList<SearchMatch> findInSong(const Song &song, const QString &pattern, SearchOptions options);
QList<SearchMatch> findInLine(const LyricLine &line, int lineIndex, const QString &pattern,
                              SearchOptions options);

// Why a line kept its text when its matches were replaced.
enum class ReplaceRefusal {
    None,
    TooLong,    // the lyric would pass the line's width limit
    EmptyLyric, // nothing would be left of the lyric
    NotAChord,  // a chord symbol would be empty, too long or hold a line break
};

struct LineReplacement
{
    LyricLine line; // the line with its matches replaced (its identity kept)
    int count = 0;  // matches replaced
    ReplaceRefusal refusal = ReplaceRefusal::None; // then `line` is unchanged
};

// `matches` (of this line, from findInLine) replaced by `replacement`. In
// the lyric the chords stay on the characters they stood on, as in an edit
// by hand. Nothing is replaced in a line that any of its replacements would
// spoil.
LineReplacement replaceInLine(const LyricLine &line, const QList<SearchMatch> &matches,
                              const QString &replacement);

} // namespace plimsy
