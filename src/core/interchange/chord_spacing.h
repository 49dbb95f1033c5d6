#pragma once

#include "model/lyric_line.h"

namespace plimsy {

// Imported chords whose character is missing (after the end of the line, two
// chords with nothing between them, a line of chords only) each get a
// character of their own: spaces are added to the lyric where the chords
// stand, as many as keep their boxes on the sheet from overlapping at the
// song's font size. Chords over real characters keep them; chords sharing
// a letter inside a word share it (spaces there would cut the word).
namespace ChordSpacing {

// The characters a chord's box takes on the sheet at lyrics size
// `fontSize`, counted in spaces of the lyric (the sheet font is monospace:
// half-width characters half an em, wide ones a whole em), and at least
// the symbol's own columns and one more.
int spacesFor(const QString &symbol, double fontSize);

// `chords` in line order (by index, as read); the result's chords are
// sorted and every one stands on a character of its lyric.
LyricLine spread(QString lyrics, QList<Chord> chords, double fontSize);

} // namespace ChordSpacing

} // namespace plimsy
