#include "sheet_font.h"

#include "chord_sheet_error.h"

#include <QFile>
#include <QFontDatabase>
#include <QMutex>
#include <QRawFont>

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

    QFile file(fontAssetPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ChordSheetError("The chord sheet font cannot be read: " +
                              file.errorString().toStdString());
    std::shared_ptr<SheetFont> font(new SheetFont);
    font->m_data = file.readAll();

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

    // Every code unit that can stand alone; each half of a surrogate pair has
    // no glyph of its own and keeps glyph 0 and advance 0.
    QString units;
    units.reserve(0x10000);
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        if (!QChar::isSurrogate(unit))
            units.append(QChar(char16_t(unit)));
    }
    const QList<quint32> glyphs = raw.glyphIndexesForString(units);
    if (glyphs.size() != units.size())
        throw ChordSheetError("The chord sheet font cannot be measured.");
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (qsizetype i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i].unicode();
        font->m_glyphs[unit] = glyphs[i];
        font->m_advances[unit] = glyphs[i] == 0 ? 0.0 : advances[i].x() / unitsPerEm;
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
