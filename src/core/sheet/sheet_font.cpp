#include "sheet_font.h"

#include "chord_sheet_error.h"
#include "font_tables.h"

#include <QFontDatabase>
#include <QMutex>
#include <QRawFont>
#include <QResource>

namespace plimsy {

namespace {

const QString fontAssetPath = QStringLiteral(":/plimsy/fonts/MPLUS1Code-variable.ttf");

QMutex cacheMutex;

std::shared_ptr<const SheetFont> cachedFont;

} // namespace

std::shared_ptr<const SheetFont> SheetFont::load()
{
    const QMutexLocker locker(&cacheMutex);
    if (cachedFont)
        return cachedFont;

    // The font is stored uncompressed in the program: its bytes are used
    // where they lie, not copied.
    const QResource resource(fontAssetPath);
    if (!resource.isValid())
        throw ChordSheetError("The chord sheet font cannot be read.");
    std::shared_ptr<SheetFont> font(new SheetFont);
    font->m_data = resource.compressionAlgorithm() == QResource::NoCompression
                       ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                 resource.size())
                       : resource.uncompressedData();

    // Measure at a pixel size of one em in font units, so that design metrics
    // come out as whole font units.
    QRawFont raw;
    raw.loadFromData(font->m_data, 1000, QFont::PreferNoHinting);
    if (!raw.isValid())
        throw ChordSheetError("The chord sheet font cannot be loaded.");
    const double unitsPerEm = raw.unitsPerEm();
    raw.setPixelSize(unitsPerEm);
    font->m_ascent = raw.ascent() / unitsPerEm;
    font->m_descent = raw.descent() / unitsPerEm;

    // Every BMP code unit's glyph and advance; each half of a surrogate pair
    // has no glyph of its own and keeps glyph 0 and advance 0.
    const QList<quint16> advances =
        FontTables::designAdvances(raw.fontTable("hhea"), raw.fontTable("hmtx"));
    if (advances.isEmpty() ||
        !FontTables::readBmpGlyphs(raw.fontTable("cmap"),
                                   FontTables::glyphCount(raw.fontTable("maxp")), font->m_glyphs))
        throw ChordSheetError("The chord sheet font cannot be measured.");
    // Qt draws a missing no-break space or tab with the space's glyph.
    for (const char16_t blank : {u'\u00a0', u'\t'}) {
        if (font->m_glyphs[blank] == 0)
            font->m_glyphs[blank] = font->m_glyphs[u' '];
    }
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        quint32 &glyph = font->m_glyphs[unit];
        if (QChar::isSurrogate(unit))
            glyph = 0;
        font->m_advances[unit] =
            glyph == 0 ? 0.0
                       : advances[std::min<qsizetype>(glyph, advances.size() - 1)] / unitsPerEm;
    }

    // Drawing goes through the font database (with font merging off), which
    // is what makes Qt's PDF writer embed a selectable, subsetted font.
    const int id = QFontDatabase::addApplicationFontFromData(font->m_data);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw ChordSheetError("The chord sheet font cannot be registered.");
    font->m_family = families.first();

    cachedFont = std::move(font);
    return cachedFont;
}

} // namespace plimsy
