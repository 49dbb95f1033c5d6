#include "chord_sheet_layout_builder.h"

#include "chord_sheet_error.h"
#include "line_role.h"
#include "lyric_line_layout.h"
#include "lyric_row_breaker.h"
#include "song_part_pieces.h"
#include "theory/capo_shapes.h"

#include <optional>

namespace plimsy {

namespace {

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

SheetRow ChordSheetLayoutBuilder::textRow(QStringView text, double size, QPointF origin) const
{
    return sheetTextRow(text, m_font, size, origin, m_use);
}

SheetFlowPiece ChordSheetLayoutBuilder::textBlock(const QString &text, double size, double y) const
{
    SheetFlowPiece block;
    const double lineHeight = m_font.lineHeight() * size;
    const SheetText measured(text, m_font);
    for (const LyricRowSpan &span : wrapWords(text, measured, size, contentWidth())) {
        const QStringView slice = QStringView(text).sliced(span.start, span.end - span.start);
        block.rows.append(textRow(slice, size, QPointF(0, y + block.height)));
        block.height += lineHeight;
    }
    return block;
}

SheetFlowPiece ChordSheetLayoutBuilder::buildHeader(const Song &song) const
{
    // Only a title of length 0 is untitled; spaces are printed as they are.
    const QString title = song.title.isEmpty() ? QStringLiteral("(Untitled)") : song.title;
    SheetFlowPiece header = textBlock(title, titleSize, 0);
    // Subtitle and artist under the title, as songbooks set them.
    for (const QString &line : {song.subtitle, song.artist}) {
        if (line.isEmpty())
            continue;
        const SheetFlowPiece more = textBlock(line, subtitleSize, header.height + creditsGap);
        header.rows.append(more.rows);
        header.height += creditsGap + more.height;
    }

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
    // Key and capo, in the credits' style, on a line of their own; a song
    // that names its time signature has it there too, with its tempo.
    QString keyLine = keyAndCapoLine(song, m_settings.capoShapes && song.capo != 0);
    if (!song.time.isEmpty()) {
        const QString metre = QStringLiteral("%1 · %2 BPM").arg(song.time).arg(song.bpm);
        keyLine = keyLine.isEmpty() ? metre : keyLine + QStringLiteral(" · ") + metre;
    }
    if (!keyLine.isEmpty()) {
        const SheetFlowPiece keyLines = textBlock(keyLine, creditsSize, header.height + creditsGap);
        header.rows.append(keyLines.rows);
        header.height += creditsGap + keyLines.height;
    }
    header.tooTallReason = QStringLiteral("The title is too long to fit on a page.");
    return header;
}

QList<SheetFlowItem> ChordSheetLayoutBuilder::flowItems(const Song &song) const
{
    // Pages are never fuller than their content height: once the pieces add
    // up to more than that many pages, the sheet is too long, whatever the
    // page breaks.
    const double limit = double(maxPages) * contentHeight() * (m_settings.twoColumns ? 2 : 1);
    double total = 0;
    QList<SheetFlowItem> items;
    items.reserve(song.lines.size() * 2); // most lines: one row and the gap after it
    // The rows of the paragraph being read (indexes into items).
    QList<qsizetype> paragraph;
    const auto closeParagraph = [&items, &paragraph]() {
        const qsizetype rows = paragraph.size();
        for (qsizetype m = 1; m < rows; ++m) {
            bool &mayBreak = items[paragraph[m]].mayBreakBefore;
            mayBreak = mayBreak && rows > keepWholeRows && m >= leastRowsOnASide &&
                       rows - m >= leastRowsOnASide;
        }
        paragraph.clear();
    };
    bool previousKeepsWithNext = false;
    const SongPartPieces parts(m_font, m_settings, lyricWidth(), m_use);
    // The kind of the section each line is in, as the lines are read.
    std::optional<SectionKind> section;
    bool pageBreakPending = false;
    // The lines of the latest chorus so far (first, last), for a recall.
    std::pair<qsizetype, qsizetype> latestChorus{-1, -1};
    const auto append = [&](SheetFlowItem item) {
        total += item.piece.height;
        if (!item.piece.isGap) {
            item.pageBreakBefore = pageBreakPending;
            pageBreakPending = false;
            item.mayBreakBefore = item.mayBreakBefore && !previousKeepsWithNext;
            previousKeepsWithNext = item.keepWithNext;
            paragraph.append(items.size());
        }
        items.append(std::move(item));
    };
    for (qsizetype i = 0; i < song.lines.size(); ++i) {
        const LyricLine &line = song.lines[i];
        const LineRole role = line.type == LineType::Lyric ? lineRoleOf(line) : LineRole::Lyric;
        // In two columns a new page may be asked to start a new column only.
        const bool pageAsColumn = m_settings.twoColumns && m_settings.pageBreakColumns;
        const bool columnBreak = m_settings.twoColumns && i > 0 &&
                                 (line.isColumnBreak || (pageAsColumn && line.pageBreak));
        pageBreakPending = pageBreakPending || (line.pageBreak && !pageAsColumn && i > 0);
        // A section is a block of its own: it starts a paragraph, under its
        // heading.
        if (line.sectionStart)
            section = line.sectionStart->kind;
        if (role == LineRole::Blank || role == LineRole::Label || columnBreak || line.sectionStart)
            closeParagraph();
        // A section's label heads it; the heading then carries a column
        // break, else the line's first piece does.
        const bool headed = line.sectionStart && !line.sectionStart->label.isEmpty();
        if (headed) {
            SheetFlowItem heading{parts.heading(line.sectionStart->label)};
            for (SheetRow &row : heading.piece.rows)
                row.line = i;
            heading.columnBreakBefore = columnBreak;
            heading.keepWithNext = true;
            append(std::move(heading));
        }
        const bool inChorus = section == SectionKind::Chorus;
        const bool asWritten = section && keepsTextAsWritten(*section);
        if (line.sectionStart && *section == SectionKind::Chorus)
            latestChorus = {i, i};
        if (inChorus)
            latestChorus.second = i;
        // With "Repeat choruses in full" a recall prints the chorus before
        // it again, under its own label when it has one.
        if (line.type == LineType::ChorusRecall && m_settings.repeatChoruses &&
            latestChorus.first >= 0) {
            closeParagraph();
            if (!line.lyrics.isEmpty()) {
                SheetFlowItem heading{parts.heading(line.lyrics)};
                for (SheetRow &row : heading.piece.rows)
                    row.line = i;
                heading.keepWithNext = true;
                append(std::move(heading));
            }
            for (qsizetype c = latestChorus.first; c <= latestChorus.second; ++c) {
                LyricLine again = song.lines[c];
                again.sectionStart.reset(); // its label printed once, above
                for (SheetFlowPiece &piece : parts.line(again, SectionKind::Chorus)) {
                    SheetFlowItem item{std::move(piece)};
                    for (SheetRow &row : item.piece.rows)
                        row.line = i;
                    if (!item.piece.isGap)
                        SongPartPieces::addChorusBar(item.piece);
                    append(std::move(item));
                }
                SheetFlowItem spacing{SheetFlowPiece::gap(m_settings.lineSpacing)};
                total += m_settings.lineSpacing;
                if (c < latestChorus.second)
                    SongPartPieces::addChorusBar(spacing.piece);
                items.append(std::move(spacing));
                if (total > limit)
                    throw tooManyPagesError(maxPages);
            }
            closeParagraph();
            continue;
        }
        // The bar runs on down a chorus, past its blank lines, to its end.
        const bool chorusGoesOn = inChorus && !line.sectionEnd && i + 1 < song.lines.size() &&
                                  !song.lines[i + 1].sectionStart;
        // A recall without words of its own names the chorus it recalls
        // ("Refrain"), as the file's {chorus} means it.
        LyricLine recalled;
        const bool namesItsChorus = line.type == LineType::ChorusRecall && line.lyrics.isEmpty() &&
                                    latestChorus.first >= 0 &&
                                    song.lines[latestChorus.first].sectionStart &&
                                    !song.lines[latestChorus.first].sectionStart->label.isEmpty();
        if (namesItsChorus) {
            recalled = line;
            recalled.lyrics = song.lines[latestChorus.first].sectionStart->label;
        }
        QList<SheetFlowPiece> pieces = parts.line(namesItsChorus ? recalled : line, section);
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            SheetFlowItem item;
            item.piece = std::move(pieces[p]);
            for (SheetRow &row : item.piece.rows)
                row.line = i;
            if (inChorus && (!item.piece.isGap || chorusGoesOn))
                SongPartPieces::addChorusBar(item.piece);
            if (!item.piece.isGap) {
                item.columnBreakBefore = columnBreak && p == 0 && !headed;
                // A label, a line of chords, a comment or a recall speaks of
                // what follows: it never ends a column.
                item.keepWithNext = (role == LineRole::Label || role == LineRole::ChordsOnly ||
                                     line.type != LineType::Lyric) &&
                                    p == pieces.size() - 1;
                // A tab block is never split.
                item.mayBreakBefore = !(asWritten && !line.sectionStart);
            }
            append(std::move(item));
        }
        if (line.sectionEnd)
            section.reset();
        if (total > limit)
            throw tooManyPagesError(maxPages);
        // The lines of a tab block stand close, as written.
        const double gap = asWritten && !line.sectionEnd ? 0.0 : m_settings.lineSpacing;
        SheetFlowItem spacing{SheetFlowPiece::gap(gap)};
        total += gap;
        if (chorusGoesOn)
            SongPartPieces::addChorusBar(spacing.piece);
        items.append(std::move(spacing));
        if (line.sectionEnd)
            closeParagraph();
    }
    closeParagraph();
    return items;
}

ChordSheetLayout ChordSheetLayoutBuilder::build(const Song &sounding) const
{
    std::optional<Song> shapes;
    // Degrees are the same for the shapes as for the sounding chords.
    if (m_settings.chordNames != ChordNames::Letters && sounding.key)
        shapes = withChordNames(sounding, m_settings.chordNames);
    else if (m_settings.capoShapes && sounding.capo != 0)
        shapes = withCapoShapes(sounding);
    const Song &song = shapes ? *shapes : sounding;
    m_use = CompanionUse();
    const QPointF contentOrigin(m_settings.marginPoints, m_settings.marginPoints);

    ChordSheetLayout layout;
    layout.pages.append(SheetPage());
    SheetFlowPiece header = buildHeader(song);
    const double ruleTop = header.height + gapBeforeRule;
    double firstPageTop = ruleTop + ruleBandHeight + gapAfterRule;
    if (!(firstPageTop <= contentHeight()))
        throw ChordSheetError(header.tooTallReason.toStdString());
    // Diagrams of the chords as fingered: the letters (the shapes over a
    // capo, when shown), whatever the chords are named.
    m_diagramColumnWidth = 0;
    const QList<Diagram> diagramList = diagramChords(
        m_settings.capoShapes && sounding.capo != 0 ? withCapoShapes(sounding) : sounding);
    const DiagramPlacement placement = m_settings.diagramPlacement == DiagramPlacement::None
                                           ? DiagramPlacement::Top
                                           : m_settings.diagramPlacement;
    SheetFlowPiece diagrams;
    if (!diagramList.isEmpty() && placement == DiagramPlacement::Top) {
        diagrams = buildDiagrams(diagramList, int(contentWidth() / diagramCellWidth()));
        translate(diagrams, QPointF(0, firstPageTop));
        header.rows.append(std::move(diagrams.rows));
        header.rules.append(std::move(diagrams.rules));
        firstPageTop += diagrams.height + gapAfterRule;
        if (!(firstPageTop <= contentHeight()))
            throw ChordSheetError("The chord diagrams do not fit on the first page.");
    } else if (!diagramList.isEmpty() && placement == DiagramPlacement::Right) {
        // As many columns as the first page's height needs; the lyrics
        // keep the rest of the width on every page, so that they wrap the
        // same all through.
        const int perColumn = int((contentHeight() - firstPageTop) / diagramHeight());
        const int columns = perColumn < 1 ? int(diagramList.size())
                                          : int((diagramList.size() + perColumn - 1) / perColumn);
        const double width = columns * diagramCellWidth();
        if (perColumn < 1 || width > contentWidth() / 2)
            throw ChordSheetError("The chord diagrams do not fit beside the lyrics.");
        diagrams = buildDiagrams(diagramList, columns);
        m_diagramColumnWidth = width + columnGap;
        translate(diagrams, QPointF(contentWidth() - width, firstPageTop));
        header.rows.append(std::move(diagrams.rows));
        header.rules.append(std::move(diagrams.rules));
    } else if (!diagramList.isEmpty()) {
        diagrams = buildDiagrams(diagramList, int(contentWidth() / diagramCellWidth()));
    }
    header.rules.append(SheetRule{QPointF(0, ruleTop + ruleBandHeight / 2),
                                  QPointF(contentWidth(), ruleTop + ruleBandHeight / 2),
                                  ruleWidth});
    translate(header, contentOrigin);
    layout.pages[0].rows = std::move(header.rows);
    layout.pages[0].rules = std::move(header.rules);

    QList<SheetFlowItem> items = flowItems(song);
    const int columnsPerPage = m_settings.twoColumns ? 2 : 1;
    const SheetColumnFlow flow(items, columnsPerPage, contentHeight(), firstPageTop,
                               qsizetype(maxPages) * columnsPerPage);
    const QList<SheetColumnFlow::Placed> placed = flow.run();
    // Where the lyrics end on the last page: the diagrams may go below.
    qsizetype lastPage = 0;
    double lastPageBottom = firstPageTop;
    for (const SheetColumnFlow::Placed &at : placed) {
        SheetFlowPiece &piece = items[at.item].piece;
        const qsizetype page = at.column / columnsPerPage;
        const double x = double(at.column % columnsPerPage) * (columnWidth() + columnGap);
        const double y = (page == 0 ? firstPageTop : 0) + at.y;
        while (layout.pages.size() <= page)
            layout.pages.append(SheetPage());
        translate(piece, contentOrigin + QPointF(x, y));
        layout.pages[page].rows.append(std::move(piece.rows));
        layout.pages[page].rules.append(std::move(piece.rules));
        if (page != lastPage)
            lastPageBottom = 0;
        lastPage = page;
        lastPageBottom = std::max(lastPageBottom, y + piece.height);
    }
    // Below the lyrics on the last page, or on a page of their own.
    if (!diagramList.isEmpty() && placement == DiagramPlacement::Bottom) {
        double top = lastPageBottom + gapAfterRule;
        if (top + diagrams.height > contentHeight()) {
            layout.pages.append(SheetPage());
            top = 0;
        }
        translate(diagrams, contentOrigin + QPointF(0, top));
        layout.pages.last().rows.append(std::move(diagrams.rows));
        layout.pages.last().rules.append(std::move(diagrams.rules));
    }
    if (m_settings.pageFurniture)
        addPageFurniture(layout, song);
    layout.fonts = m_use.fonts;
    layout.missingCharacters = m_use.missing;
    layout.lyricsFontSize = m_settings.fontSize;
    return layout;
}

void ChordSheetLayoutBuilder::addPageFurniture(ChordSheetLayout &layout, const Song &song) const
{
    const qsizetype pageCount = layout.pages.size();
    if (pageCount < 2)
        return;
    const double margin = m_settings.marginPoints;
    const double lineHeight = m_font.lineHeight() * furnitureSize;
    const QSizeF page = ChordSheetLayout::pageSize();
    // Both sit in the middle of their margin, out of the lyric area.
    const double headTop = (margin - lineHeight) / 2;
    const double footTop = page.height() - margin + (margin - lineHeight) / 2;
    const QString title = song.title.isEmpty() ? QStringLiteral("(Untitled)") : song.title;
    const QString head = elided(title, furnitureSize, contentWidth());
    for (qsizetype p = 0; p < pageCount; ++p) {
        const QString number = QStringLiteral("%1 / %2").arg(p + 1).arg(pageCount);
        const double numberWidth = charXPos(number, number.size(), m_font, furnitureSize);
        SheetPage &sheetPage = layout.pages[p];
        sheetPage.rows.append(
            textRow(number, furnitureSize, QPointF((page.width() - numberWidth) / 2, footTop)));
        if (p > 0)
            sheetPage.rows.append(textRow(head, furnitureSize, QPointF(margin, headTop)));
    }
}

QString ChordSheetLayoutBuilder::elided(const QString &text, double size, double maxWidth) const
{
    const SheetText measured(text, m_font);
    double width = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        width += measured.advance(i) * size;
    if (width <= maxWidth)
        return text;
    const QString ellipsis = QStringLiteral("\u2026");
    const double room = maxWidth - charAdvanceWidth(ellipsis[0].unicode(), m_font) * size;
    const QList<quint8> flags = rowUnitFlags(text, &measured.clusterContinuations());
    double x = 0;
    qsizetype cut = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && (flags[i] & RowUnitGraphemeBreak))
            cut = i;
        x += measured.advance(i) * size;
        if (x > room)
            break;
        if (i + 1 == text.size())
            cut = text.size();
    }
    return text.left(cut).trimmed() + ellipsis;
}

} // namespace plimsy
