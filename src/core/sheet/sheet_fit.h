#pragma once

#include "chord_sheet_layout.h"
#include "model/song.h"
#include "pdf_layout_settings.h"
#include "sheet_font.h"

namespace plimsy {

// The sheet as the settings ask: at the lyrics size, or, when fitPages is
// set, at the largest size in half points from 6 pt up to the song's own
// for which it takes at most that many pages (6 pt when none does), the
// line gap scaled with it. Found by halving: at most 7 layouts.
// `layoutsMade`, if given, counts them.
// Throws ChordSheetError as ChordSheetLayoutBuilder::build.
ChordSheetLayout layOutSheet(const Song &song, const SheetFont &font,
                             const PdfLayoutSettings &settings, int *layoutsMade = nullptr);

} // namespace plimsy
