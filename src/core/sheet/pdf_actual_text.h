#pragma once

#include "chord_sheet_painter.h"

#include <QByteArray>

namespace plimsy {

// Qt's PDF writer tells a reader which characters a glyph shows only through
// the font's character map, so a shaped glyph (a Devanagari conjunct, a vowel
// sign drawn before its consonant, a Thai mark moved up, an emoji beyond the
// Basic Multilingual Plane) is lost or misplaced when the text is copied or
// searched. This names the text of each shaped run: the glyph runs of one
// shaped text are enclosed in a marked-content span with that text as its
// ActualText, added as an incremental update (the writer's bytes stay as
// they are, new page streams are appended).
//
// The runs `drawn` recorded must be the PDF's text objects one for one, in
// page order, with the same glyph counts; where anything in the file is not
// as Qt writes it, the PDF is returned unchanged (copying is then only as
// good as the fonts' maps, the drawing is the same).
QByteArray withActualText(const QByteArray &pdf, const DrawnGlyphRuns &drawn);

} // namespace plimsy
