#pragma once

#include "chord_sheet_layout.h"
#include "model/song.h"
#include "pdf_layout_settings.h"
#include "sheet_flow_piece.h"
#include "sheet_font.h"
#include "sheet_text.h"

namespace plimsy {

// Lays a song out as chord sheet pages: the header, a rule, then every lyric
// line under its chords, in one column or two, flowing over A4 pages.
class ChordSheetLayoutBuilder
{
public:
    static constexpr double titleSize = 18.0;
    static constexpr double creditsSize = 9.0;
    static constexpr double creditsGap = 4.0;
    static constexpr double gapBeforeRule = 12.0;
    static constexpr double ruleBandHeight = 1.0;
    static constexpr double ruleWidth = 0.5;
    static constexpr double gapAfterRule = 16.0;
    static constexpr double columnGap = 16.0;
    // No song needs more; a file that would (a huge font on a long song) is
    // refused before the work, and the memory, is spent.
    static constexpr int maxPages = 1000;

    ChordSheetLayoutBuilder(const SheetFont &font, const PdfLayoutSettings &settings);

    // Throws ChordSheetError when an indivisible piece (in practice the
    // two-column block) is taller than a page's content area, or when the
    // sheet would take more than maxPages pages.
    ChordSheetLayout build(const Song &song) const;

    double contentWidth() const;
    double contentHeight() const;
    double columnWidth() const { return (contentWidth() - columnGap) / 2; }

    // The first line from index 1 on that starts the right column, else half
    // the lines rounded up.
    static qsizetype columnSplitIndex(const Song &song);

    SheetFlowPiece buildHeader(const Song &song) const;

private:
    QList<SheetFlowPiece> lyricPieces(const Song &song) const;
    SheetFlowPiece twoColumnBlock(const Song &song) const;
    SheetFlowPiece textBlock(const QString &text, double size, double y) const;
    ChordSheetLayout flow(const QList<SheetFlowPiece> &pieces) const;

    const SheetFont &m_font;
    PdfLayoutSettings m_settings;
    // What the texts of the build in progress took beyond the sheet font.
    mutable CompanionUse m_use;
};

} // namespace plimsy
