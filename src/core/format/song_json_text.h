#pragma once

#include "model/song.h"

#include <QByteArray>
#include <QByteArrayView>

namespace plimsy {

// The one canonical song text: the file content, the autosave value and the
// undo snapshot. Compact, keys in file order, reals always with a fraction or
// exponent, non-ASCII written as UTF-8. Equal songs give equal bytes, so
// snapshots can be compared as texts.
QByteArray songToJsonText(const Song &song);
// The same text of one line ("lyrics", "chords", "isColumnBreak") and of one
// chord ("symbol", "charIndex"), as they stand inside the song's.
QByteArray lineToJsonText(const LyricLine &line);
QByteArray chordToJsonText(const Chord &chord);

// Parses UTF-8 JSON text into a song. Throws SongFormatError for invalid UTF-8
// or JSON, nesting deeper than any song needs, a top level that is not an
// object, or a value the song reader refuses.
Song songFromJsonText(QByteArrayView text);

} // namespace plimsy
