#include "chord_sheet_painter.h"

#include "chord_sheet_error.h"

#include <cmath>
#include <QGlyphRun>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPainter>
#include <QRawFont>

namespace plimsy {

namespace {

class PagePainter
{
public:
    PagePainter(QPainter &painter, const SheetFont &font, QRawFont rawFont, double unitsPerPoint)
        : m_painter(painter), m_font(font), m_rawFont(std::move(rawFont)), m_scale(unitsPerPoint)
    {}

    void paint(const SheetPage &page)
    {
        for (const SheetRule &rule : page.rules) {
            m_painter.setPen(QPen(Qt::black, rule.width * m_scale, Qt::SolidLine, Qt::FlatCap));
            m_painter.drawLine(rule.from * m_scale, rule.to * m_scale);
        }
        for (const SheetRow &row : page.rows)
            paint(row);
    }

private:
    void paint(const SheetRow &row)
    {
        m_painter.save();
        if (!row.clip.isEmpty())
            m_painter.setClipRect(scaled(row.clip));
        drawCharacters(row.characters);
        for (const SheetChordBox &box : row.chordBoxes) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(SheetChordBox::fill());
            const double radius = SheetChordBox::cornerRadius * m_scale;
            m_painter.drawRoundedRect(scaled(box.rect), radius, radius);
            drawCharacters(box.symbol);
        }
        m_painter.restore();
    }

    // One glyph run per stretch of equal size, each glyph at its own place.
    void drawCharacters(const QList<SheetCharacter> &characters)
    {
        m_painter.setPen(Qt::black);
        qsizetype start = 0;
        while (start < characters.size()) {
            const double size = characters[start].size;
            qsizetype end = start;
            QList<quint32> glyphs;
            QList<QPointF> positions;
            while (end < characters.size() && characters[end].size == size) {
                const SheetCharacter &character = characters[end];
                glyphs.append(character.glyph);
                positions.append(
                    QPointF(character.topLeft.x(), character.topLeft.y() + m_font.ascent() * size) *
                    m_scale);
                ++end;
            }
            QGlyphRun run;
            run.setRawFont(rawFontOfSize(size));
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            m_painter.drawGlyphRun(QPointF(0, 0), run);
            start = end;
        }
    }

    // Resizing a raw font clones its font engine with an empty glyph cache,
    // so each pixel size gets one font, kept by the thread for later sheets
    // too: the preview paints the same few sizes at every rebuild and
    // scroll, and a warm glyph cache is most of a page's painting time.
    const QRawFont &rawFontOfSize(double size)
    {
        thread_local QHash<double, QRawFont> sizedFonts;
        const double pixelSize = size * m_scale;
        auto it = sizedFonts.find(pixelSize);
        if (it == sizedFonts.end()) {
            if (sizedFonts.size() > 64) // zooming through many scales
                sizedFonts.clear();
            QRawFont sized = m_rawFont;
            sized.setPixelSize(pixelSize);
            it = sizedFonts.insert(pixelSize, sized);
        }
        return *it;
    }

    QRectF scaled(const QRectF &rect) const
    {
        return QRectF(rect.topLeft() * m_scale, rect.size() * m_scale);
    }

    QPainter &m_painter;
    const SheetFont &m_font;
    QRawFont m_rawFont;
    double m_scale;
};

QRawFont drawingFont(const SheetFont &font)
{
    // Finding the font through the font database costs more than laying out
    // a whole sheet, so each thread does it once. (Raw fonts belong to the
    // thread that made them.)
    thread_local QRawFont raw;
    if (raw.isValid())
        return raw;
    QFont qfont(font.family());
    qfont.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoHinting));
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

void ChordSheetPainter::paint(const ChordSheetLayout &layout, QPagedPaintDevice &device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ChordSheetError("The chord sheet cannot be drawn on this device.");
    painter.setRenderHint(QPainter::Antialiasing);
    const double deviceUnitsPerPoint = device.logicalDpiX() / 72.0;
    const Placement placement = placementOn(device.pageLayout().fullRectPoints().size());
    if (!placement.offset.isNull())
        painter.translate(placement.offset * deviceUnitsPerPoint);
    const double unitsPerPoint = deviceUnitsPerPoint * placement.scale;
    PagePainter pagePainter(painter, m_font, drawingFont(m_font), unitsPerPoint);
    for (qsizetype i = 0; i < layout.pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            throw ChordSheetError("The chord sheet cannot begin a new page.");
        pagePainter.paint(layout.pages[i]);
    }
    if (!painter.end())
        throw ChordSheetError("The chord sheet cannot be finished.");
}

void ChordSheetPainter::paintPage(const SheetPage &page, QPainter &painter,
                                  double unitsPerPoint) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PagePainter(painter, m_font, drawingFont(m_font), unitsPerPoint).paint(page);
    painter.restore();
}

} // namespace plimsy
