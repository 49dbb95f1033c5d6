#include "chord_sheet_painter.h"

#include "chord_sheet_error.h"
#include "sheet_glyph_runs.h"
#include "sheet_strokes.h"

#include <cmath>
#include <QGlyphRun>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

namespace plimsy {

namespace {

QRawFont drawingFont(const SheetFont &font);

class PagePainter
{
public:
    PagePainter(QPainter &painter, const SheetFont &font, QRawFont rawFont,
                const QStringList &companions, double unitsPerPoint)
        : m_painter(painter), m_font(font), m_rawFont(std::move(rawFont)), m_companions(companions),
          m_scale(unitsPerPoint)
    {}

    void paint(const SheetPage &page)
    {
        m_painter.setBrush(Qt::NoBrush);
        for (const SheetStroke &stroke : sheetStrokes(page.rules)) {
            QPainterPath path;
            for (const QLineF &line : stroke.lines) {
                path.moveTo(line.p1() * m_scale);
                path.lineTo(line.p2() * m_scale);
            }
            m_painter.setPen(QPen(Qt::black, stroke.width * m_scale, Qt::SolidLine,
                                  stroke.round ? Qt::RoundCap : Qt::FlatCap));
            m_painter.drawPath(path);
        }
        for (const SheetRow &row : page.rows)
            paint(row);
    }

private:
    void paint(const SheetRow &row)
    {
        if (row.monospaced && m_font.typeface() != SheetTypeface::Mono) {
            const std::shared_ptr<const SheetFont> mono = SheetFont::load(SheetTypeface::Mono);
            SheetRow inOwnFace = row;
            inOwnFace.monospaced = false;
            PagePainter(m_painter, *mono, drawingFont(*mono), m_companions, m_scale)
                .paint(inOwnFace);
            return;
        }
        if (row.boldFace && m_font.bold()) {
            // Glyphs of the face's bold: drawn in it, not thickened.
            SheetRow inOwnFace = row;
            inOwnFace.boldFace = false;
            inOwnFace.style = SheetRow::Style::Regular;
            const SheetFont &bold = *m_font.bold();
            PagePainter(m_painter, bold, drawingFont(bold), m_companions, m_scale).paint(inOwnFace);
            return;
        }
        m_painter.save();
        if (!row.clip.isEmpty())
            m_painter.setClipRect(scaled(row.clip));
        if (row.style == SheetRow::Style::Italic && !row.characters.isEmpty()) {
            // Slanted about the row's baseline, as an oblique face would be.
            const SheetCharacter &first = row.characters.first();
            const double baseline = (first.topLeft.y() + m_font.ascent() * first.size) * m_scale;
            m_painter.setTransform(QTransform(1, 0, -italicSlant, 1, italicSlant * baseline, 0),
                                   true);
        }
        drawCharacters(row.characters, row.textSpans);
        if (row.style == SheetRow::Style::Bold)
            thicken(row.characters);
        if (!row.placeholders.isEmpty()) {
            // A character no installed font has: an outlined box, so the
            // gap is seen and not mistaken for a space.
            m_painter.setPen(QPen(Qt::black, 0.6 * m_scale));
            m_painter.setBrush(Qt::NoBrush);
            for (const QRectF &placeholder : row.placeholders)
                m_painter.drawRect(scaled(placeholder));
        }
        for (const SheetChordBox &box : row.chordBoxes) {
            if (!box.plain) {
                m_painter.setPen(Qt::NoPen);
                m_painter.setBrush(SheetChordBox::fill());
                const double radius = SheetChordBox::cornerRadius * m_scale;
                m_painter.drawRoundedRect(scaled(box.rect), radius, radius);
            }
            if (box.boldFace && m_font.bold()) {
                const SheetFont &bold = *m_font.bold();
                PagePainter(m_painter, bold, drawingFont(bold), m_companions, m_scale)
                    .drawCharacters(box.symbol, {});
                continue;
            }
            drawCharacters(box.symbol, {});
            if (box.bold)
                thicken(box.symbol);
        }
        m_painter.restore();
    }

    static constexpr double italicSlant = 0.2;

    // Bold from the one sheet font: each glyph's outline stroked over the
    // text already drawn, so the text itself is there once (a copy of it
    // would read twice when the PDF's text is taken out).
    void thicken(const QList<SheetCharacter> &characters)
    {
        if (characters.isEmpty())
            return;
        // One path and one pen for the row: a PDF pays for every path drawn
        // (its graphics state), not only for its points.
        QPainterPath outlines;
        for (const SheetCharacter &character : characters) {
            const QRawFont &raw = rawFontOfSize(character.size, character.font);
            outlines.addPath(
                raw.pathForGlyph(character.glyph)
                    .translated(QPointF(character.topLeft.x(),
                                        character.topLeft.y() + m_font.ascent() * character.size) *
                                m_scale));
        }
        m_painter.save();
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(QPen(Qt::black, 0.05 * characters.first().size * m_scale, Qt::SolidLine,
                              Qt::RoundCap, Qt::RoundJoin));
        m_painter.drawPath(outlines);
        m_painter.restore();
    }

    // One glyph run per stretch of equal size and font (and of one shaped
    // text), each glyph at its own place.
    void drawCharacters(const QList<SheetCharacter> &characters, const QList<SheetTextSpan> &spans)
    {
        m_painter.setPen(Qt::black);
        for (const SheetGlyphRun &part : sheetGlyphRuns(characters, spans)) {
            const double size = characters[part.first].size;
            QList<quint32> glyphs;
            QList<QPointF> positions;
            for (qsizetype i = part.first; i < part.end; ++i) {
                const SheetCharacter &character = characters[i];
                glyphs.append(character.glyph);
                positions.append(
                    QPointF(character.topLeft.x(), character.topLeft.y() + m_font.ascent() * size) *
                    m_scale);
            }
            QGlyphRun run;
            run.setRawFont(rawFontOfSize(size, characters[part.first].font));
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            m_painter.drawGlyphRun(QPointF(0, 0), run);
        }
    }

    // Resizing a raw font clones its font engine with an empty glyph cache,
    // so each pixel size gets one font, kept by the thread for later sheets
    // too: the preview paints the same few sizes at every rebuild and
    // scroll, and a warm glyph cache is most of a page's painting time.
    const QRawFont &rawFontOfSize(double size, quint16 font)
    {
        thread_local QHash<QPair<QString, double>, QRawFont> sizedFonts;
        const double pixelSize = size * m_scale;
        // The sheet's own face by its family: sheets of several faces are
        // painted on one thread.
        const QString name = font == 0 ? QString(QChar(m_font.isBold() ? 2 : 1)) + m_font.family()
                                       : m_companions.value(font - 1);
        const QPair<QString, double> key(name, pixelSize);
        auto it = sizedFonts.find(key);
        if (it == sizedFonts.end()) {
            if (sizedFonts.size() > 64) // zooming through many scales
                sizedFonts.clear();
            QRawFont sized = font == 0 ? m_rawFont : companionFont(name);
            sized.setPixelSize(pixelSize);
            it = sizedFonts.insert(key, sized);
        }
        return *it;
    }

    // A companion font by its "family" TAB "style", through the font
    // database (which is what lets the PDF writer embed a subset of it).
    static QRawFont companionFont(const QString &name)
    {
        thread_local QHash<QString, QRawFont> found;
        if (const auto it = found.constFind(name); it != found.constEnd())
            return *it;
        const QStringList parts = name.split(u'\t');
        QFont qfont(parts.value(0));
        qfont.setStyleName(parts.value(1));
        qfont.setStyleStrategy(QFont::NoFontMerging);
        qfont.setHintingPreference(QFont::PreferNoHinting);
        qfont.setPixelSize(100);
        return *found.insert(name, QRawFont::fromFont(qfont));
    }

    QRectF scaled(const QRectF &rect) const
    {
        return QRectF(rect.topLeft() * m_scale, rect.size() * m_scale);
    }

    QPainter &m_painter;
    const SheetFont &m_font;
    QRawFont m_rawFont;
    const QStringList &m_companions;
    double m_scale;
};

QRawFont drawingFont(const SheetFont &font)
{
    // Finding the font through the font database costs more than laying out
    // a whole sheet, so each thread does it once. (Raw fonts belong to the
    // thread that made them.)
    thread_local QHash<QString, QRawFont> fonts;
    QRawFont &raw = fonts[font.family() + QChar(font.isBold() ? 2 : 1)];
    if (raw.isValid())
        return raw;
    QFont qfont(font.family());
    qfont.setWeight(font.isBold() ? QFont::Bold : QFont::Normal);
    qfont.setStyleStrategy(QFont::NoFontMerging);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setPixelSize(100);
    QRawFont found = QRawFont::fromFont(qfont);
    // The font database must have given us our font, not a look-alike.
    if (!found.isValid() ||
        found.glyphIndexesForString(QStringLiteral("A")).value(0) != font.glyphIndex(u'A'))
        throw ChordSheetError("The chord sheet font is not available for drawing.");
    raw = found;
    return raw;
}

} // namespace

ChordSheetPainter::Placement ChordSheetPainter::placementOn(const QSizeF &pagePoints)
{
    const QSizeF a4 = ChordSheetLayout::pageSize();
    // Within a hundredth of a point it is A4: drawn as it is.
    if (pagePoints.isEmpty() || (std::abs(pagePoints.width() - a4.width()) < 0.01 &&
                                 std::abs(pagePoints.height() - a4.height()) < 0.01))
        return {};
    const double scale =
        std::min(pagePoints.width() / a4.width(), pagePoints.height() / a4.height());
    return {scale, QPointF((pagePoints.width() - a4.width() * scale) / 2,
                           (pagePoints.height() - a4.height() * scale) / 2)};
}

QSizeF ChordSheetPainter::pagePoints(const QPagedPaintDevice &device)
{
    // In exact points: Qt gives points rounded to whole ones, which would
    // take A4 (595.28 pt wide) for another paper and scale the sheet by
    // 595/595.28. Millimetres are exact for A4 and Letter alike.
    return device.pageLayout().fullRect(QPageLayout::Millimeter).size() * (72.0 / 25.4);
}

void ChordSheetPainter::paint(const ChordSheetLayout &layout, QPagedPaintDevice &device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ChordSheetError("The chord sheet cannot be drawn on this device.");
    painter.setRenderHint(QPainter::Antialiasing);
    const double deviceUnitsPerPoint = device.logicalDpiX() / 72.0;
    const Placement placement = placementOn(pagePoints(device));
    if (!placement.offset.isNull())
        painter.translate(placement.offset * deviceUnitsPerPoint);
    const double unitsPerPoint = deviceUnitsPerPoint * placement.scale;
    PagePainter pagePainter(painter, m_font, drawingFont(m_font), layout.fonts, unitsPerPoint);
    for (qsizetype i = 0; i < layout.pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            throw ChordSheetError("The chord sheet cannot begin a new page.");
        pagePainter.paint(layout.pages[i]);
    }
    if (!painter.end())
        throw ChordSheetError("The chord sheet cannot be finished.");
}

void ChordSheetPainter::paintPage(const SheetPage &page, const QStringList &companionFonts,
                                  QPainter &painter, double unitsPerPoint) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PagePainter(painter, m_font, drawingFont(m_font), companionFonts, unitsPerPoint).paint(page);
    painter.restore();
}

} // namespace plimsy
