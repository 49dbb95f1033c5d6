#pragma once

#include "model/song.h"

namespace plimsy::bench {

// A song of `lineCount` lines with `chordsPerLine` chords each, spread over
// the line. Japanese lyrics exercise the wide-character paths.
Song generatedSong(int lineCount, int chordsPerLine, bool japanese = false);

// The songs the chord sheet is measured on, with their own layout values.
struct BenchSong
{
    const char *name;
    Song song;
};
QList<BenchSong> sheetBenchSongs();

} // namespace plimsy::bench
