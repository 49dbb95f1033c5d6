#pragma once

#include "model/lyric_line.h"

#include <QStringView>

namespace plimsy {

// Chords typed inline, as in ChordPro: "[Am]Amazing [D]grace" is the lyric
// "Amazing grace" with Am on "A" and D on "g". Only a bracket holding a
// chord symbol (or N.C.) is a chord; any other bracket stays text. The
// lyric is trimmed of blanks at both ends, the chords kept on their
// characters (one typed after the last character stands after it).
LyricLine splitInlineChords(QStringView typed);

// Whether `typed` holds a chord in brackets (most lines do not, and keep
// their exact path).
bool hasInlineChord(QStringView typed);

// The line written with its chords inline, "[Am]Amazing [D]grace": how a
// line goes to the clipboard for other programs (and comes back).
QString withInlineChords(const LyricLine &line);

// The lyric of `typed` without its inline chords, untrimmed: what a width
// limit counts.
QString lyricWithoutInlineChords(QStringView typed);

} // namespace plimsy
