#pragma once

#include <QString>

namespace plimsy {

struct LyricLine;

// The beats a chart counts in a bar of a time signature: the numerator, or
// the dotted beats of a compound time ("6/8" is two, "12/8" four). 0 for
// no time signature.
int chartBeatsPerBar(const QString &time);

// A lyric line's chords as one row of a chord chart, in order, with the
// line's bar lines and repeat marks: "| C . G . | Am . F . |" when the
// line has bars or the song a time (`beatsPerBar` > 0), else the chords
// alone, "C  G  Am  F". Empty for a line without chords.
QString chartRow(const LyricLine &line, int beatsPerBar);

} // namespace plimsy
