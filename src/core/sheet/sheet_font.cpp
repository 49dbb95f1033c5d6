#include "sheet_font.h"

#include "chord_sheet_error.h"
#include "font_tables.h"

#include <fontconfig/fontconfig.h>
#include <QFile>
#include <QFontDatabase>
#include <QMutex>
#include <QRawFont>
#include <QResource>

namespace plimsy {

namespace {

const QString fontAssetPath = QStringLiteral(":/plimsy/fonts/MPLUS1Code-variable.ttf");
const QString boldAssetPath = QStringLiteral(":/plimsy/fonts/MPLUS1Code-Bold.ttf");

// A font the program carries, its bytes used where they lie (stored
// uncompressed); empty when it is not there.
QByteArray assetData(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    return resource.compressionAlgorithm() == QResource::NoCompression
               ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                         resource.size())
               : resource.uncompressedData();
}

QMutex cacheMutex;

std::array<std::shared_ptr<const SheetFont>, 3> cachedFonts;

// The file fontconfig has for the family's regular style; empty when the
// system has no font of that family (fontconfig would answer another).
QString systemFontFile(const char *family, const char *style)
{
    QString path;
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8 *>(style));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8 *found = nullptr;
        FcChar8 *foundStyle = nullptr;
        FcChar8 *file = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
            qstrcmp(reinterpret_cast<const char *>(found), family) == 0 &&
            FcPatternGetString(match, FC_STYLE, 0, &foundStyle) == FcResultMatch &&
            qstrcmp(reinterpret_cast<const char *>(foundStyle), style) == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = QString::fromUtf8(reinterpret_cast<const char *>(file));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

QByteArray systemFontData(SheetTypeface typeface, bool bold)
{
    const QString path = systemFontFile(
        typeface == SheetTypeface::Sans ? "Noto Sans" : "Noto Serif", bold ? "Bold" : "Regular");
    if (path.isEmpty())
        return {};
    QFile file(path);
    // A font file is a few megabytes at most; anything larger is no font.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024 * 1024)
        return {};
    return file.readAll();
}

} // namespace

std::shared_ptr<const SheetFont> SheetFont::load(SheetTypeface typeface)
{
    QMutexLocker locker(&cacheMutex);
    std::shared_ptr<const SheetFont> &cached = cachedFonts[std::size_t(typeface)];
    if (cached)
        return cached;
    if (typeface != SheetTypeface::Mono) {
        const QByteArray data = systemFontData(typeface, false);
        std::shared_ptr<SheetFont> font;
        try {
            if (!data.isEmpty())
                font = measured(data, typeface, false);
        } catch (const ChordSheetError &) {
            font.reset(); // an unreadable file: the monospaced font stands in
        }
        if (font) {
            // Its bold, when the system has it too.
            font->m_boldData = [typeface] { return systemFontData(typeface, true); };
            cached = std::move(font);
            return cached;
        }
        // Asked again next time: the font may be installed meanwhile.
        locker.unlock();
        return load(SheetTypeface::Mono);
    }

    const QByteArray data = assetData(fontAssetPath);
    if (data.isEmpty())
        throw ChordSheetError("The chord sheet font cannot be read.");
    std::shared_ptr<SheetFont> mono = measured(data, SheetTypeface::Mono, false);
    mono->m_boldData = [] { return assetData(boldAssetPath); };
    cached = std::move(mono);
    return cached;
}

const SheetFont *SheetFont::bold() const
{
    std::call_once(m_boldRead, [this] {
        if (!m_boldData)
            return;
        try {
            if (const QByteArray data = m_boldData(); !data.isEmpty())
                m_bold = measured(data, m_typeface, true);
        } catch (const ChordSheetError &) {
            // Thickened regular glyphs stand in.
        }
    });
    return m_bold.get();
}

std::shared_ptr<SheetFont> SheetFont::measured(QByteArray data, SheetTypeface typeface, bool bold)
{
    std::shared_ptr<SheetFont> font(new SheetFont);
    font->m_typeface = typeface;
    font->m_isBold = bold;
    font->m_data = std::move(data);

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

    return font;
}

} // namespace plimsy
