#pragma once

#include "model/lyric_line.h"

#include <QList>

namespace plimsy {

// A typed or pasted line longer than a line of the song may be (`maxUnits`
// of the width limit) cut into lines that fit: between words, and inside a
// word (between its graphemes) only when the word alone is too long. Each
// chord stays on its letter; one on the spaces where a cut falls goes to the
// start of the next line, one past the end stays past the end of the last.
// A line that fits comes back as it is.
QList<LyricLine> splitLongLine(const LyricLine &line, int maxUnits);

} // namespace plimsy
