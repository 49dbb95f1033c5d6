#include "sheet_text.h"

#include "lyric_row_breaker.h"

#include <algorithm>
#include <limits>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace plimsy {

namespace {

// Shaping happens at a size where design units are exact enough; results
// are scaled to em.
constexpr int shapingPixelSize = 1000;

bool isMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// Characters without a strong direction of their own.
bool isNeutral(QChar c)
{
    switch (c.direction()) {
    case QChar::DirWS:
    case QChar::DirON:
    case QChar::DirCS:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirEN:
    case QChar::DirAN:
    case QChar::DirBN:
        return true;
    default:
        return false;
    }
}

// Whether each character of `text` became its own glyph, in order, the one
// its font's character map gives it: then the glyphs alone tell a PDF reader
// the text. (Joined, split, reordered or substituted glyphs do not.)
bool mapsOneToOne(const QString &text, const QList<QGlyphRun> &runs)
{
    struct Drawn
    {
        double x;
        quint32 glyph;
        qsizetype run;
    };
    QList<Drawn> drawn;
    QList<QRawFont> fonts; // one per run: rawFont() makes a new object each call
    for (qsizetype r = 0; r < runs.size(); ++r) {
        fonts.append(runs[r].rawFont());
        const QList<quint32> glyphs = runs[r].glyphIndexes();
        const QList<QPointF> positions = runs[r].positions();
        for (qsizetype g = 0; g < glyphs.size(); ++g)
            drawn.append({positions[g].x(), glyphs[g], r});
    }
    if (drawn.size() != text.size())
        return false;
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Drawn &a, const Drawn &b) { return a.x < b.x; });
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSurrogate())
            return false;
        quint32 own = 0;
        int count = 1;
        const QChar unit = text[i];
        if (!fonts[drawn[i].run].glyphIndexesForChars(&unit, 1, &own, &count) || count != 1 ||
            own != drawn[i].glyph)
            return false;
    }
    return true;
}

QFont shapingFont(const SheetFont &font)
{
    // The sheet font first; for what it lacks Qt asks fontconfig for the
    // fonts that have it, as the editor's own text does.
    QFont qfont(font.family());
    qfont.setWeight(font.isBold() ? QFont::Bold : QFont::Normal);
    qfont.setPixelSize(shapingPixelSize);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(true);
    return qfont;
}

// One run laid out on a single line, left to right as a whole (a
// right-to-left run inside it reads right to left).
struct ShapedRun
{
    QTextLayout layout;
    QTextLine line;

    ShapedRun(const QString &text, const QFont &font) : layout(text, font)
    {
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        line.setLineWidth(1e7);
        layout.endLayout();
    }

    // The box of every unit, in em: its cluster's left edge and width
    // (cursor positions snap to cluster boundaries).
    void unitBoxes(QList<double> &left, QList<double> &width, QList<bool> &continues) const
    {
        const QString &text = layout.text();
        const qsizetype n = text.size();
        // Each character's direction as the run resolves it, roughly: its
        // own when strong, else that of the strong one before it.
        QList<bool> directions(n);
        bool rightToLeft = false;
        for (qsizetype i = 0; i < n; ++i) {
            const QChar::Direction d = text[i].direction();
            if (d == QChar::DirL)
                rightToLeft = false;
            else if (d == QChar::DirR || d == QChar::DirAL)
                rightToLeft = true;
            directions[i] = rightToLeft;
        }
        left.resize(n);
        width.resize(n);
        continues.resize(n);
        qsizetype start = 0;
        while (start < n) {
            qsizetype end = layout.nextCursorPosition(int(start));
            if (end <= start)
                end = start + 1;
            end = std::min(end, n);
            // A cluster reaches from its leading edge to the next cluster's
            // when both run the same way; where the direction changes (or
            // the text ends) its own trailing edge is taken instead.
            int position = int(start);
            const double a = line.cursorToX(&position, QTextLine::Leading) / shapingPixelSize;
            double b;
            if (end < n && directions[start] == directions[end]) {
                position = int(end);
                b = line.cursorToX(&position, QTextLine::Leading) / shapingPixelSize;
            } else {
                position = int(start);
                b = line.cursorToX(&position, QTextLine::Trailing) / shapingPixelSize;
            }
            for (qsizetype i = start; i < end; ++i) {
                left[i] = std::min(a, b);
                width[i] = i == start ? std::abs(b - a) : 0.0;
                continues[i] = i > start;
            }
            start = end;
        }
    }
};

} // namespace

bool SheetText::needsCompanions(QStringView text, const SheetFont &font)
{
    for (const QChar c : text) {
        if (font.glyphIndex(c.unicode()) == 0 && c != u'\u3000' &&
            c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            return true;
    }
    return false;
}

SheetText::SheetText(QStringView text, const SheetFont &font)
    : m_text(text.toString()), m_font(font)
{
    const qsizetype n = m_text.size();
    m_advances.resize(n);
    m_continues.fill(false, n);
    const auto lacking = [&](qsizetype i) {
        const QChar c = m_text[i];
        return c != u'\u3000' && font.glyphIndex(c.unicode()) == 0 &&
               c.category() != QChar::Other_Control;
    };
    for (qsizetype i = 0; i < n; ++i) {
        m_advances[i] = charAdvanceWidth(m_text[i].unicode(), font);
        // A run starts at a character the sheet font lacks (a control
        // character stays invisible, as before) and takes the marks and
        // joiners that follow it, so a cluster is shaped whole.
        if (!lacking(i) || m_text[i].category() == QChar::Other_Format)
            continue;
        qsizetype end = i + 1;
        for (;;) {
            while (end < n && (lacking(end) || isMark(m_text[end])))
                ++end;
            // Spaces, punctuation and digits between two such characters
            // stay in the run: a right-to-left sentence is one run, its
            // words in right-to-left order.
            qsizetype next = end;
            while (next < n && !lacking(next) && isNeutral(m_text[next]))
                ++next;
            if (next == end || next >= n || !lacking(next))
                break;
            end = next;
        }
        m_runs.append(Run{i, end});
        i = end - 1;
    }
    if (m_runs.isEmpty())
        return;
    const QFont qfont = shapingFont(font);
    for (const Run &run : std::as_const(m_runs)) {
        const ShapedRun shaped(m_text.sliced(run.start, run.end - run.start), qfont);
        QList<double> left;
        QList<double> width;
        QList<bool> continues;
        shaped.unitBoxes(left, width, continues);
        for (qsizetype i = run.start; i < run.end; ++i) {
            m_advances[i] = width[i - run.start];
            m_continues[i] = continues[i - run.start];
        }
    }
}

QList<VisualLine> SheetText::splitByWidth(double maxWidth, double fontSize) const
{
    LyricRowInput input;
    input.maxWidth = maxWidth;
    input.widths.resize(m_text.size());
    for (qsizetype i = 0; i < m_text.size(); ++i)
        input.widths[i] = m_advances[i] * fontSize;
    input.flags = rowUnitFlags(m_text, &m_continues);
    return rowsOf(m_text, breakLyricRows(input));
}

SheetPlacement SheetText::place(qsizetype from, qsizetype to, double size, QPointF origin,
                                CompanionUse &use) const
{
    QStringList &fonts = use.fonts;
    QString &missing = use.missing;
    SheetPlacement placement;
    placement.unitX.resize(to - from + 1);
    double x = 0;
    qsizetype i = from;
    auto run =
        std::find_if(m_runs.cbegin(), m_runs.cend(), [from](const Run &r) { return r.end > from; });
    const QFont qfont = usesCompanions() ? shapingFont(m_font) : QFont();
    while (i < to) {
        const qsizetype nextRunStart = run == m_runs.cend() ? to : std::max(run->start, i);
        if (i < std::min(nextRunStart, to)) {
            // Characters of the sheet font, each by its own advance.
            const qsizetype end = std::min(nextRunStart, to);
            const QStringView slice = QStringView(m_text).sliced(i, end - i);
            placement.characters +=
                placeCharacters(slice, m_font, size, QPointF(origin.x() + x, origin.y()));
            for (qsizetype k = i; k < end; ++k) {
                placement.unitX[k - from] = x;
                x += charAdvanceWidth(m_text[k].unicode(), m_font) * size;
            }
            i = end;
            continue;
        }
        // The part of a run on this row, shaped as one.
        const qsizetype end = std::min(run->end, to);
        const QString piece = m_text.sliced(i, end - i);
        const ShapedRun shaped(piece, qfont);
        QList<double> left;
        QList<double> width;
        QList<bool> continues;
        shaped.unitBoxes(left, width, continues);
        const QFontMetricsF metrics(qfont);
        double pieceWidth = 0;
        for (qsizetype k = 0; k < piece.size(); ++k) {
            placement.unitX[i + k - from] = x + left[k] * size;
            pieceWidth += width[k];
            // A character no font has: an outlined box keeps its place.
            if (continues[k])
                continue;
            const char32_t codePoint = piece[k].isHighSurrogate() && k + 1 < piece.size()
                                           ? QChar::surrogateToUcs4(piece[k], piece[k + 1])
                                           : piece[k].unicode();
            if (!metrics.inFontUcs4(codePoint)) {
                const QString character = QString::fromUcs4(&codePoint, 1);
                if (!missing.contains(character))
                    missing += character;
                placement.placeholders.append(
                    QRectF(origin.x() + x + left[k] * size + 0.1 * size, origin.y() + 0.15 * size,
                           std::max(width[k], 0.5) * size - 0.2 * size, 0.75 * size));
            }
        }
        const double baseline = shaped.line.ascent();
        const qsizetype firstGlyph = placement.characters.size();
        // Qt gives a line's runs in no fixed order (one per font, from a
        // hash); left to right makes every build of a sheet the same, and
        // puts a shaped text's name on its leftmost run.
        QList<QGlyphRun> glyphRuns = shaped.layout.glyphRuns();
        const auto leftEdge = [](const QGlyphRun &run) {
            double left = std::numeric_limits<double>::max();
            for (const QPointF &position : run.positions())
                left = std::min(left, position.x());
            return left;
        };
        std::stable_sort(glyphRuns.begin(), glyphRuns.end(),
                         [&leftEdge](const QGlyphRun &a, const QGlyphRun &b) {
                             return leftEdge(a) < leftEdge(b);
                         });
        for (const QGlyphRun &glyphRun : glyphRuns) {
            const QRawFont raw = glyphRun.rawFont();
            const QString name = raw.familyName() + u'\t' + raw.styleName();
            const bool sheetFont = raw.familyName() == m_font.family();
            qsizetype index = sheetFont ? -1 : fonts.indexOf(name);
            if (!sheetFont && index < 0) {
                fonts.append(name);
                index = fonts.size() - 1;
            }
            const QList<quint32> glyphs = glyphRun.glyphIndexes();
            const QList<QPointF> positions = glyphRun.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                if (glyphs[g] == 0)
                    continue; // no font had it: the placeholder stands there
                const QPointF at = positions[g] / shapingPixelSize * size;
                SheetCharacter character{
                    0, glyphs[g],
                    QPointF(origin.x() + x + at.x(),
                            origin.y() + at.y() - baseline / shapingPixelSize * size),
                    size, quint16(sheetFont ? 0 : index + 1)};
                placement.characters.append(character);
            }
        }
        // A left-to-right piece names its text. (A right-to-left one is left
        // to the fonts' own character maps: text extractors put such text in
        // reading order themselves and would reverse a named text again.)
        const bool rightToLeft = std::any_of(piece.cbegin(), piece.cend(), [](QChar c) {
            return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
        });
        if (!rightToLeft && placement.characters.size() > firstGlyph &&
            !mapsOneToOne(piece, glyphRuns))
            placement.textSpans.append(
                {firstGlyph, placement.characters.size() - firstGlyph, piece});
        x += pieceWidth * size;
        i = end;
        if (end == run->end)
            ++run;
    }
    placement.unitX[to - from] = x;
    return placement;
}

SheetRow sheetTextRow(QStringView text, const SheetFont &font, double size, QPointF origin,
                      CompanionUse &use)
{
    SheetRow row;
    if (SheetText::needsCompanions(text, font)) {
        const SheetText measured(text, font);
        SheetPlacement placement = measured.place(size, origin, use);
        row.characters = std::move(placement.characters);
        row.placeholders = std::move(placement.placeholders);
        row.textSpans = std::move(placement.textSpans);
    } else {
        row.characters = placeCharacters(text, font, size, origin);
    }
    return row;
}

} // namespace plimsy
