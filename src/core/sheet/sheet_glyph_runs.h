#pragma once

#include "chord_sheet_layout.h"

#include <QList>

namespace plimsy {

// Characters [first, end) of a row drawn as one glyph run: one size, one
// font, one shaped text (`span`, an index into the row's spans; -1 none).
struct SheetGlyphRun
{
    qsizetype first = 0;
    qsizetype end = 0;
    qsizetype span = -1;
};

// A row's characters cut into the runs every painter draws.
QList<SheetGlyphRun> sheetGlyphRuns(const QList<SheetCharacter> &characters,
                                    const QList<SheetTextSpan> &spans);

} // namespace plimsy
