#pragma once

#include "model/song.h"

namespace plimsy::bench {

// A song of `lineCount` lines with `chordsPerLine` chords each, spread over
// the line. Japanese lyrics exercise the wide-character paths. With a
// `variant` of 0 or more every line's text is its own (numbered), and
// different variants share no text.
// The song cut into sections as songbooks are: four lines each, verse and
// chorus by turns (verses labelled), a comment before every fourth section
// and a chorus recall after each chorus.
// `withExtras`: a comment every four sections and a recall after each
// chorus, as lines of their own; without them the same lines, grouped.
Song withSections(Song song, bool withExtras = true);

Song generatedSong(int lineCount, int chordsPerLine, bool japanese = false, int variant = -1);

// The songs the chord sheet is measured on, with their own layout values.
struct BenchSong
{
    const char *name;
    Song song;
};
QList<BenchSong> sheetBenchSongs();

} // namespace plimsy::bench
