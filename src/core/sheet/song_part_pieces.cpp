/*
 * Turns one line of a song into pieces for the sheet, choosing the way by the line's type and then
 * by the kind of section around it. Every way ends in buildLyricLine(), which builds the rows and
 * is handed the shared CompanionUse; what differs is the font, the size and width passed in, and
 * what is changed on the rows afterwards. Style, heading and box are therefore laid over finished
 * pieces and never change how a text was wrapped.
 */
#include "song_part_pieces.h"

#include "lyric_line_layout.h"
#include "pdf_layout_settings.h"
#include "sheet_font.h"
#include "sheet_text.h"

namespace plimsy {

// Only the width is copied. The font, the settings and `use` are kept as references, so they must
// outlive this object, and `use` is shared by all calls.
SongPartPieces::SongPartPieces(const SheetFont &font, const PdfLayoutSettings &settings,
                               double width, CompanionUse &use)
    : m_font(font), m_settings(settings), m_width(width), m_use(use)
{}

QList<SheetFlowPiece> SongPartPieces::styled(const QString &text, SheetRow::Style style) const
{
    return styled(LyricLine(text), style);
}

QList<SheetFlowPiece> SongPartPieces::styled(const LyricLine &line, SheetRow::Style style) const
{
    // Wrapped as lyrics are, with the chords it has (a comment's "[C]")
    // over their characters; without any, no chord band.
    LyricLine words(line.lyrics, line.chords);
    words.annotations = line.annotations;
    QList<SheetFlowPiece> pieces = buildLyricLine(words, m_font, m_settings, m_width, &m_use);
    for (SheetFlowPiece &piece : pieces) {
        for (SheetRow &row : piece.rows)
            row.style = style;
    }
    return pieces;
}

SheetFlowPiece SongPartPieces::heading(const QString &label) const
{
    // In the face's own bold where it has one.
    QList<SheetFlowPiece> pieces;
    if (const SheetFont *bold = m_font.bold()) {
        pieces = buildLyricLine(LyricLine(label), *bold, m_settings, m_width, &m_use);
        for (SheetFlowPiece &piece : pieces) {
            for (SheetRow &row : piece.rows) {
                row.style = SheetRow::Style::Bold;
                row.boldFace = true;
            }
        }
    } else {
        pieces = styled(label, SheetRow::Style::Bold);
    }
    // Needs at least one piece, also for an empty label: takeFirst() must not be called on an
    // empty list.
    SheetFlowPiece heading = pieces.takeFirst();
    // A long label wraps; its rows stay one heading.
    for (SheetFlowPiece &more : pieces) {
        // Moved by the height gathered so far, before that height grows: with three pieces 20
        // high, the second moves by 20 and the third by 40.
        translate(more, QPointF(0, heading.height));
        heading.rows.append(std::move(more.rows));
        heading.height += more.height;
    }
    return heading;
}

QList<SheetFlowPiece> SongPartPieces::asWritten(const LyricLine &line) const
{
    // In the monospaced face, so that the columns line up whatever the
    // sheet's face.
    const std::shared_ptr<const SheetFont> mono =
        m_font.typeface() == SheetTypeface::Mono ? nullptr : SheetFont::load(SheetTypeface::Mono);
    // `font` may refer into `mono`, which therefore has to live until the rows are built. The
    // sheet's own font serves when it is already monospaced or the other did not load.
    const SheetFont &font = mono ? *mono : m_font;
    // One row at the lyric size, or smaller where the column is narrower.
    const double natural = charXPos(line.lyrics, line.lyrics.size(), font, m_settings.fontSize);
    // A copy, since the shared settings also size the other lines. A text 500 wide in a column of
    // 400 goes from size 20 to 16; the size never drops below 1.
    PdfLayoutSettings settings = m_settings;
    if (natural > m_width && natural > 0)
        settings.fontSize = std::max(1.0, m_settings.fontSize * m_width / natural);
    constexpr double noWrap = 1e9;
    QList<SheetFlowPiece> pieces =
        buildLyricLine(LyricLine(line.lyrics), font, settings, noWrap, &m_use);
    for (SheetFlowPiece &piece : pieces) {
        for (SheetRow &row : piece.rows) {
            // The rows were built for the width of 1e9, so their boxes are brought back to the
            // column's.
            row.box.setWidth(m_width);
            row.clip = QRectF();
            row.monospaced = mono != nullptr;
        }
    }
    return pieces;
}

QList<SheetFlowPiece> SongPartPieces::line(const LyricLine &line,
                                           std::optional<SectionKind> section) const
{
    switch (line.type) {
    case LineType::Comment:
    case LineType::ItalicComment:
        return styled(line, SheetRow::Style::Italic);
    case LineType::BoxedComment: {
        QList<SheetFlowPiece> pieces = styled(line, SheetRow::Style::Italic);
        for (SheetFlowPiece &piece : pieces) {
            // A thin box around the words (each wrapped row its own).
            double right = 0;
            for (const SheetRow &row : std::as_const(piece.rows)) {
                for (const SheetCharacter &character : row.characters)
                    right = std::max(right, character.topLeft.x() + character.size * 0.6);
            }
            // The right edge is an estimate, 0.6 of the size past a character's left edge: one at
            // 100 in size 20 gives 112, and 114 with the padding, but never more than the column.
            right = std::min(right + commentBoxPadding, m_width);
            const double left = -commentBoxPadding;
            const double top = 0.5;
            const double bottom = piece.height - 0.5;
            constexpr double thin = 0.5;
            piece.rules += {SheetRule{{left, top}, {right, top}, thin},
                            SheetRule{{left, bottom}, {right, bottom}, thin},
                            SheetRule{{left, top}, {left, bottom}, thin},
                            SheetRule{{right, top}, {right, bottom}, thin}};
        }
        return pieces;
    }
    case LineType::ChorusRecall:
        // Passed as plain text, so chords on a recall line are not set.
        return styled(line.lyrics.isEmpty() ? QStringLiteral("Chorus") : line.lyrics,
                      SheetRow::Style::Italic);
    case LineType::Lyric:
        break;
    }
    // Only lyric lines get here, so a comment inside such a section is still set as a comment. A
    // line outside any section is set as a lyric.
    if (section && keepsTextAsWritten(*section))
        return asWritten(line);
    return buildLyricLine(line, m_font, m_settings, m_width, &m_use);
}

void SongPartPieces::addChorusBar(SheetFlowPiece &piece)
{
    // The bar takes the piece's height as it is now, so add it once that height is final.
    const double x = -chorusBarOffset;
    piece.rules.append(SheetRule{{x, 0}, {x, piece.height}, chorusBarWidth});
}

} // namespace plimsy
