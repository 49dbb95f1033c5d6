#include "chord_sheet_layout_builder.h"

#include "chord_sheet_error.h"
#include "lyric_line_layout.h"
#include "lyric_row_breaker.h"
#include "theory/capo_shapes.h"

#include <optional>

namespace plimsy {

namespace {

// Positions are sums of many advances and gaps; a piece that fits exactly
// must not spill onto the next page by a rounding error.
constexpr double fitTolerance = 1e-6;

// Header text wraps by the lyrics' rule: at word boundaries, inside a word
// only when the word alone is wider than the line, never inside a shaped
// cluster.
QList<LyricRowSpan> wrapWords(QStringView text, const SheetText &measured, double size,
                              double maxWidth)
{
    LyricRowInput input;
    input.maxWidth = maxWidth;
    input.widths.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        input.widths[i] = measured.advance(i) * size;
    input.flags = rowUnitFlags(text, &measured.clusterContinuations());
    return breakLyricRows(input);
}

} // namespace

ChordSheetLayoutBuilder::ChordSheetLayoutBuilder(const SheetFont &font,
                                                 const PdfLayoutSettings &settings)
    : m_font(font), m_settings(settings)
{}

double ChordSheetLayoutBuilder::contentWidth() const
{
    return ChordSheetLayout::pageSize().width() - 2 * m_settings.marginPoints;
}

double ChordSheetLayoutBuilder::contentHeight() const
{
    return ChordSheetLayout::pageSize().height() - 2 * m_settings.marginPoints;
}

qsizetype ChordSheetLayoutBuilder::columnSplitIndex(const Song &song)
{
    for (qsizetype i = 1; i < song.lines.size(); ++i) {
        if (song.lines[i].isColumnBreak)
            return i;
    }
    return (song.lines.size() + 1) / 2;
}

SheetFlowPiece ChordSheetLayoutBuilder::textBlock(const QString &text, double size, double y) const
{
    SheetFlowPiece block;
    const double lineHeight = m_font.lineHeight() * size;
    const SheetText measured(text, m_font);
    for (const LyricRowSpan &span : wrapWords(text, measured, size, contentWidth())) {
        const qsizetype start = span.start;
        const qsizetype end = span.end;
        SheetRow row;
        const QPointF origin(0, y + block.height);
        if (measured.usesCompanions()) {
            SheetPlacement placement = measured.place(start, end, size, origin, m_use);
            row.characters = std::move(placement.characters);
            row.placeholders = std::move(placement.placeholders);
            row.textSpans = std::move(placement.textSpans);
        } else {
            row.characters =
                placeCharacters(QStringView(text).sliced(start, end - start), m_font, size, origin);
        }
        block.rows.append(std::move(row));
        block.height += lineHeight;
    }
    return block;
}

SheetFlowPiece ChordSheetLayoutBuilder::buildHeader(const Song &song) const
{
    // Only a title of length 0 is untitled; spaces are printed as they are.
    const QString title = song.title.isEmpty() ? QStringLiteral("(Untitled)") : song.title;
    SheetFlowPiece header = textBlock(title, titleSize, 0);

    QStringList credits;
    if (!song.lyricist.isEmpty())
        credits.append(QStringLiteral("Words by ") + song.lyricist);
    if (!song.composer.isEmpty())
        credits.append(QStringLiteral("Music by ") + song.composer);
    if (!credits.isEmpty()) {
        const SheetFlowPiece creditLines = textBlock(credits.join(QStringLiteral("    ")),
                                                     creditsSize, header.height + creditsGap);
        header.rows.append(creditLines.rows);
        header.height += creditsGap + creditLines.height;
    }
    // Key and capo, in the credits' style, on a line of their own.
    const QString keyLine = keyAndCapoLine(song, m_settings.capoShapes && song.capo != 0);
    if (!keyLine.isEmpty()) {
        const SheetFlowPiece keyLines = textBlock(keyLine, creditsSize, header.height + creditsGap);
        header.rows.append(keyLines.rows);
        header.height += creditsGap + keyLines.height;
    }
    header.tooTallReason = QStringLiteral("The title is too long to fit on a page.");
    return header;
}

namespace {
ChordSheetError tooManyPages()
{
    return ChordSheetError(QStringLiteral("The sheet would be more than %1 pages long. Use a "
                                          "smaller font or a smaller line gap.")
                               .arg(ChordSheetLayoutBuilder::maxPages)
                               .toStdString());
}
} // namespace

QList<SheetFlowPiece> ChordSheetLayoutBuilder::lyricPieces(const Song &song) const
{
    // Pages are never fuller than their content height: once the pieces add
    // up to more than that many pages, the sheet is too long, whatever the
    // page breaks.
    const double limit = double(maxPages) * contentHeight();
    double total = 0;
    QList<SheetFlowPiece> pieces;
    for (const LyricLine &line : song.lines) {
        for (SheetFlowPiece &piece :
             buildLyricLine(line, m_font, m_settings, contentWidth(), &m_use)) {
            total += piece.height;
            pieces.append(std::move(piece));
        }
        total += m_settings.lineSpacing;
        if (total > limit)
            throw tooManyPages();
        pieces.append(SheetFlowPiece::gap(m_settings.lineSpacing));
    }
    return pieces;
}

SheetFlowPiece ChordSheetLayoutBuilder::twoColumnBlock(const Song &song) const
{
    const qsizetype split = columnSplitIndex(song);
    SheetFlowPiece block;
    block.tooTallReason = QStringLiteral("The two columns don't fit on one page. Use a smaller "
                                         "font, a smaller line gap, or one column.");
    const double rightColumnX = columnWidth() + columnGap;
    for (int column = 0; column < 2; ++column) {
        const qsizetype first = column == 0 ? 0 : split;
        const qsizetype last = column == 0 ? split : song.lines.size();
        double y = 0;
        for (qsizetype i = first; i < last; ++i) {
            for (SheetFlowPiece &piece :
                 buildLyricLine(song.lines[i], m_font, m_settings, columnWidth(), &m_use)) {
                translate(piece, QPointF(column == 0 ? 0 : rightColumnX, y));
                block.rows.append(piece.rows);
                y += piece.height;
            }
            y += m_settings.lineSpacing;
            // Past the page already: no need to lay out the rest.
            if (y > contentHeight() + fitTolerance + m_settings.lineSpacing)
                throw ChordSheetError(block.tooTallReason.toStdString());
        }
        block.height = std::max(block.height, y);
    }
    return block;
}

ChordSheetLayout ChordSheetLayoutBuilder::build(const Song &sounding) const
{
    std::optional<Song> shapes;
    if (m_settings.capoShapes && sounding.capo != 0)
        shapes = withCapoShapes(sounding);
    const Song &song = shapes ? *shapes : sounding;
    m_use = CompanionUse();
    QList<SheetFlowPiece> pieces;
    pieces.append(buildHeader(song));
    pieces.append(SheetFlowPiece::gap(gapBeforeRule));

    SheetFlowPiece rule;
    rule.height = ruleBandHeight;
    rule.rules.append(SheetRule{QPointF(0, ruleBandHeight / 2),
                                QPointF(contentWidth(), ruleBandHeight / 2), ruleWidth});
    pieces.append(rule);
    pieces.append(SheetFlowPiece::gap(gapAfterRule));

    if (m_settings.twoColumns && !song.lines.isEmpty())
        pieces.append(twoColumnBlock(song));
    else
        pieces.append(lyricPieces(song));
    ChordSheetLayout layout = flow(pieces);
    layout.fonts = m_use.fonts;
    layout.missingCharacters = m_use.missing;
    return layout;
}

ChordSheetLayout ChordSheetLayoutBuilder::flow(const QList<SheetFlowPiece> &pieces) const
{
    const double pageHeight = contentHeight();
    const QPointF contentOrigin(m_settings.marginPoints, m_settings.marginPoints);

    // Spacing after the last visible piece never starts a blank last page.
    qsizetype lastContent = pieces.size() - 1;
    while (lastContent >= 0 && pieces[lastContent].isGap)
        --lastContent;

    ChordSheetLayout layout;
    layout.pages.append(SheetPage());
    double y = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        SheetFlowPiece piece = pieces[i];
        if (!(piece.height <= pageHeight + fitTolerance))
            throw ChordSheetError(piece.tooTallReason.isEmpty()
                                      ? std::string("The sheet cannot be laid out on A4 pages.")
                                      : piece.tooTallReason.toStdString());
        if (y + piece.height > pageHeight + fitTolerance) {
            if (i > lastContent)
                break;
            if (layout.pages.size() >= maxPages)
                throw tooManyPages();
            layout.pages.append(SheetPage());
            y = 0;
        }
        translate(piece, contentOrigin + QPointF(0, y));
        SheetPage &page = layout.pages.last();
        page.rows.append(std::move(piece.rows));
        page.rules.append(std::move(piece.rules));
        y += piece.height;
    }
    return layout;
}

} // namespace plimsy
