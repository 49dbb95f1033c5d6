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

quint16 readUInt16(const QByteArray &table, qsizetype offset)
{
    return quint16((quint8(table[offset]) << 8) | quint8(table[offset + 1]));
}

// Advance widths in font units straight from the 'hmtx' table: asking
// FreeType for them loads every glyph outline, which costs tens of
// milliseconds at every start of the command-line tool. Glyphs past the
// last entry share its advance, as the format says.
QList<quint16> designAdvances(const QRawFont &raw)
{
    const QByteArray hhea = raw.fontTable("hhea");
    const QByteArray hmtx = raw.fontTable("hmtx");
    if (hhea.size() < 36)
        return {};
    const qsizetype metricCount = readUInt16(hhea, 34);
    if (metricCount == 0 || hmtx.size() < metricCount * 4)
        return {};
    QList<quint16> advances(metricCount);
    for (qsizetype i = 0; i < metricCount; ++i)
        advances[i] = readUInt16(hmtx, i * 4);
    return advances;
}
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
    const QList<quint16> advances = designAdvances(raw);
    if (advances.isEmpty())
        throw ChordSheetError("The chord sheet font cannot be measured.");
    for (qsizetype i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i].unicode();
        const quint32 glyph = glyphs[i];
        font->m_glyphs[unit] = glyph;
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
