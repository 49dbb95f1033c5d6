#pragma once

namespace plimsy {

struct LyricLine;

// A line at which a band goes back or plays something again: a chorus
// recall, or a line marked as a repeat ("x2", "(3x)", "×2", "repeat": in
// its text, a comment's, or over the words). The stage's scroll may wait there, since a
// repeat takes time a steady scroll does not know of.
bool marksARepeat(const LyricLine &line);

} // namespace plimsy
