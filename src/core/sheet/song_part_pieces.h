#pragma once

#include "model/lyric_line.h"
#include "sheet_flow_piece.h"

#include <optional>

namespace plimsy {

class SheetFont;
struct CompanionUse;
struct PdfLayoutSettings;

// How the parts of a song's shape are set on the sheet, line by line: a
// section's heading in bold, comments and recalls in italics (boxed comments
// in a thin box), tab and grid lines in the sheet font without chord bands,
// never wrapped (smaller when they must be, to fit the column), and the bar
// beside a chorus.
class SongPartPieces
{
public:
    static constexpr double chorusBarOffset = 6.0; // left of the lyric area
    static constexpr double chorusBarWidth = 1.0;
    static constexpr double commentBoxPadding = 2.0;

    SongPartPieces(const SheetFont &font, const PdfLayoutSettings &settings, double width,
                   CompanionUse &use);

    // The pieces of one line; `section` is the kind of section it is in.
    QList<SheetFlowPiece> line(const LyricLine &line, std::optional<SectionKind> section) const;
    // A section's label, at the lyric size in bold.
    SheetFlowPiece heading(const QString &label) const;
    // The bar in the margin beside a piece of a chorus.
    static void addChorusBar(SheetFlowPiece &piece);

private:
    QList<SheetFlowPiece> styled(const QString &text, SheetRow::Style style) const;
    QList<SheetFlowPiece> styled(const LyricLine &line, SheetRow::Style style) const;
    QList<SheetFlowPiece> asWritten(const LyricLine &line) const;

    const SheetFont &m_font;
    const PdfLayoutSettings &m_settings;
    double m_width;
    CompanionUse &m_use;
};

} // namespace plimsy
