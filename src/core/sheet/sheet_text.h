#pragma once

#include "chord_sheet_layout.h"
#include "lyric_line_layout.h"
#include "sheet_font.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace plimsy {

// What a sheet's texts took from beyond the sheet font: the companion fonts
// ("family" TAB "style"; a character's `font` is an index here plus one) and
// the characters no installed font has (each once).
struct CompanionUse
{
    QStringList fonts;
    QString missing;
};

// Where the characters of a piece of text went: the glyphs (the sheet
// font's and companion fonts'), placeholders for characters no installed
// font has, and the left edge of every UTF-16 unit's box (one entry more:
// the end), relative to the origin given.
struct SheetPlacement
{
    QList<SheetCharacter> characters;
    QList<QRectF> placeholders;
    QList<SheetTextSpan> textSpans;
    QList<double> unitX;
};

// A text on the sheet. Characters the sheet font has are set exactly as
// before, each by its own advance; a run of characters it lacks is shaped by
// Qt's text layout (HarfBuzz) in the fonts the system has for them
// (fontconfig's fallbacks), so marks sit on their letters, clusters form and
// right-to-left runs read right to left. Widths stay per UTF-16 unit for the
// wrapping rule: a shaped cluster's width is on its first unit, and a row
// never breaks inside a cluster.
class SheetText
{
public:
    SheetText(QStringView text, const SheetFont &font);

    // Whether `text` has a character the sheet font lacks: a quick look
    // before any of the work above (most lines have none).
    static bool needsCompanions(QStringView text, const SheetFont &font);

    // Whether any character needs a companion font (else everything is the
    // sheet font's, exactly as set before).
    bool usesCompanions() const { return !m_runs.isEmpty(); }
    // Advances in em, per unit.
    double advance(qsizetype i) const { return m_advances[i]; }
    bool continuesCluster(qsizetype i) const { return m_continues[i]; }
    const QList<bool> &clusterContinuations() const { return m_continues; }

    // Rows that fit `maxWidth` by the sheet's wrapping rule (at word
    // boundaries, never inside a cluster).
    QList<VisualLine> splitByWidth(double maxWidth, double fontSize) const;

    // Places units [from, to) at `size` from `origin` (top of the text
    // line), noting companion fonts and missing characters in `use`.
    SheetPlacement place(qsizetype from, qsizetype to, double size, QPointF origin,
                         CompanionUse &use) const;
    // The whole text, as one row.
    SheetPlacement place(double size, QPointF origin, CompanionUse &use) const
    {
        return place(0, m_text.size(), size, origin, use);
    }

private:
    struct Run
    {
        qsizetype start = 0;
        qsizetype end = 0;
    };

    QString m_text;
    const SheetFont &m_font;
    QList<double> m_advances;
    QList<bool> m_continues;
    QList<Run> m_runs; // units the sheet font lacks, in order
};

// `text` as one row at `size`, the top of its line at `origin`: the sheet
// font's own characters set by advance, others shaped in companion fonts
// (noted in `use`). What headers, titles and a book's own pages are made of.
SheetRow sheetTextRow(QStringView text, const SheetFont &font, double size, QPointF origin,
                      CompanionUse &use);

} // namespace plimsy
