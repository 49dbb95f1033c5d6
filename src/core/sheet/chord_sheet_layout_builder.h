#pragma once

#include "chord_sheet_layout.h"
#include "model/song.h"
#include "pdf_layout_settings.h"
#include "sheet_column_flow.h"
#include "sheet_flow_piece.h"
#include "sheet_font.h"
#include "sheet_text.h"
#include "theory/fingering.h"
#include "theory/keyboard_voicing.h"

namespace plimsy {

// Lays a song out as chord sheet pages: the header, a rule, then every lyric
// line under its chords, in one column or two, flowing over A4 pages.
// Paragraphs (lines between blank lines, or from a label such as "Chorus")
// are kept together: one of up to `keepWholeRows` rows never splits over
// columns or pages, a longer one leaves at least `leastRowsOnASide` on each
// side. A sheet of several pages is numbered "N / M" at the foot of every
// page and carries the title at the head of pages 2 and later, both in the
// margins.
class ChordSheetLayoutBuilder
{
public:
    static constexpr double titleSize = 18.0;
    static constexpr double subtitleSize = 12.0;
    static constexpr double creditsSize = 9.0;
    static constexpr double creditsGap = 4.0;
    static constexpr double gapBeforeRule = 12.0;
    static constexpr double ruleBandHeight = 1.0;
    static constexpr double ruleWidth = 0.5;
    static constexpr double gapAfterRule = 16.0;
    static constexpr double columnGap = 16.0;
    static constexpr double furnitureSize = 9.0; // page numbers, running head
    static constexpr int keepWholeRows = 6;
    static constexpr int leastRowsOnASide = 2;
    // No song needs more; a file that would (a huge font on a long song) is
    // refused before the work, and the memory, is spent.
    static constexpr int maxPages = 1000;

    ChordSheetLayoutBuilder(const SheetFont &font, const PdfLayoutSettings &settings);

    // Throws ChordSheetError when the header or a row is taller than a
    // page's content area, or when the sheet would take more than maxPages
    // pages.
    ChordSheetLayout build(const Song &song) const;

    double contentWidth() const;
    double contentHeight() const;
    // The lyrics' share of the width: all of it, or what a column of
    // diagrams at the right leaves.
    double lyricAreaWidth() const { return contentWidth() - m_diagramColumnWidth; }
    double columnWidth() const { return (lyricAreaWidth() - columnGap) / 2; }

    SheetFlowPiece buildHeader(const Song &song) const;
    struct Diagram
    {
        QString name;
        Fingering fingering;
        // On the keyboard: the keys, or nothing for a chord it cannot voice
        // (named, left without a diagram).
        bool onKeys = false;
        std::optional<KeyboardVoicing> voicing;
    };
    // A diagram of each chord the song uses that the instrument can play,
    // in order of first use (nothing without an instrument).
    QList<Diagram> diagramChords(const Song &song) const;
    // The diagrams, `perRow` to a row.
    SheetFlowPiece buildDiagrams(const QList<Diagram> &diagrams, int perRow) const;
    double diagramCellWidth() const;
    void addKeyboardDiagram(SheetFlowPiece &piece, const Diagram &diagram, QPointF topLeft,
                            double cellWidth) const;
    static double diagramHeight();

private:
    double lyricWidth() const { return m_settings.twoColumns ? columnWidth() : lyricAreaWidth(); }

    QList<SheetFlowItem> flowItems(const Song &song) const;
    SheetFlowPiece textBlock(const QString &text, double size, double y) const;
    SheetRow textRow(QStringView text, double size, QPointF origin) const;
    void addPageFurniture(ChordSheetLayout &layout, const Song &song) const;
    // `text` cut with an ellipsis where it is wider than maxWidth.
    QString elided(const QString &text, double size, double maxWidth) const;

    const SheetFont &m_font;
    PdfLayoutSettings m_settings;
    // What the texts of the build in progress took beyond the sheet font.
    mutable CompanionUse m_use;
    // The width a column of diagrams at the right takes from the lyrics
    // (with its gap), for the build in progress.
    mutable double m_diagramColumnWidth = 0;
};

} // namespace plimsy
