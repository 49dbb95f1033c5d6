#pragma once

#include "model/lyric_line.h"

namespace plimsy {

// What a line is to the page flow. A blank line (spaces or nothing, no
// chord) separates paragraphs; a label ("Chorus", "Verse 2:", "[Bridge]",
// "R:") begins one and stays with the line after it, as does a line of
// chords alone.
enum class LineRole { Lyric, Blank, ChordsOnly, Label };

LineRole lineRoleOf(const LyricLine &line);

} // namespace plimsy
