#pragma once

#include "model/song.h"

namespace plimsy::bench {

// A song of `lineCount` lines with `chordsPerLine` chords each, spread over
// the line. Japanese lyrics exercise the wide-character paths.
Song generatedSong(int lineCount, int chordsPerLine, bool japanese = false);

} // namespace plimsy::bench
