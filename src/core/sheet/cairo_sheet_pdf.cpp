#include "cairo_sheet_pdf.h"

#include "chord_sheet_error.h"
#include "sheet_glyph_runs.h"
#include "sheet_strokes.h"

#include <algorithm>
#include <array>
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <mutex>
#include <QHash>

namespace plimsy {

namespace {

constexpr double italicSlant = 0.2;

cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<QByteArray *>(closure)->append(reinterpret_cast<const char *>(data),
                                               qsizetype(length));
    return CAIRO_STATUS_SUCCESS;
}

// FreeType's library lives as long as the process: cairo keeps the faces
// made from it in caches of its own.
FT_Library freeType()
{
    static FT_Library library = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    });
    return library;
}

const cairo_user_data_key_t faceKey{};

// A cairo font face over a FreeType face, which goes with it.
cairo_font_face_t *faceFor(FT_Face face)
{
    cairo_font_face_t *fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_set_user_data(fontFace, &faceKey, face, [](void *data) {
            FT_Done_Face(static_cast<FT_Face>(data));
        }) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(fontFace);
        FT_Done_Face(face);
        return nullptr;
    }
    return fontFace;
}

// A sheet font from its bytes, once per process and typeface.
cairo_font_face_t *sheetFace(const SheetFont &font)
{
    static std::mutex mutex;
    static std::array<cairo_font_face_t *, 6> faces{};
    const std::lock_guard lock(mutex);
    cairo_font_face_t *&face = faces[std::size_t(font.typeface()) * 2 + (font.isBold() ? 1 : 0)];
    if (face || !freeType())
        return face;
    FT_Face ft = nullptr;
    if (FT_New_Memory_Face(freeType(), reinterpret_cast<const FT_Byte *>(font.data().constData()),
                           FT_Long(font.data().size()), 0, &ft) != 0)
        return nullptr;
    face = faceFor(ft);
    return face;
}

// A companion font by its "family" TAB "style": the file fontconfig gives
// for them, which is the file Qt shaped with.
cairo_font_face_t *companionFace(const QString &name)
{
    static std::mutex mutex;
    static QHash<QString, cairo_font_face_t *> faces;
    const std::lock_guard lock(mutex);
    if (const auto it = faces.constFind(name); it != faces.constEnd())
        return *it;
    cairo_font_face_t *found = nullptr;
    const QStringList parts = name.split(u'\t');
    FcPattern *pattern = FcPatternCreate();
    const QByteArray family = parts.value(0).toUtf8();
    const QByteArray style = parts.value(1).toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
    if (!style.isEmpty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8 *>(style.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8 *file = nullptr;
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FT_Face ft = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && freeType() &&
            FT_New_Face(freeType(), reinterpret_cast<const char *>(file), index, &ft) == 0)
            found = faceFor(ft);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    faces.insert(name, found);
    return found;
}

// Text for a tag's attribute: single quotes and backslashes escaped.
QByteArray quoted(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace("\\", "\\\\");
    bytes.replace("'", "\\'");
    return '\'' + bytes + '\'';
}

void roundedRect(cairo_t *cr, const QRectF &rect, double radius)
{
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

} // namespace

CairoSheetPdf::CairoSheetPdf(const SheetFont &font) : m_font(font)
{
    const QSizeF page = ChordSheetLayout::pageSize();
    m_surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &m_bytes, page.width(), page.height());
    cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR,
                                   "Plimsy Chord Maker " PLIMSY_VERSION);
    m_cairo = cairo_create(m_surface);
    // Design metrics, as the layout measured: hinted advances would differ
    // from the places given, and text extraction would read gaps as spaces.
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(m_cairo, options);
    cairo_font_options_destroy(options);
    // Links need a structure around them, or the file is damaged.
    cairo_tag_begin(m_cairo, "Document", nullptr);
}

CairoSheetPdf::~CairoSheetPdf()
{
    if (m_cairo)
        cairo_destroy(m_cairo);
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

void CairoSheetPdf::check() const
{
    if (cairo_status(m_cairo) != CAIRO_STATUS_SUCCESS)
        throw ChordSheetError(std::string("The PDF could not be written: ") +
                              cairo_status_to_string(cairo_status(m_cairo)));
}

void CairoSheetPdf::setMetadata(const QString &title, const QString &author)
{
    if (!title.isEmpty())
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE,
                                       title.toUtf8().constData());
    if (!author.isEmpty())
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_AUTHOR,
                                       author.toUtf8().constData());
}

void CairoSheetPdf::addPage(const SheetPage &page, const QStringList &companionFonts,
                            const QList<Destination> &destinations, const QList<Link> &links)
{
    cairo_t *cr = m_cairo;
    if (m_pages > 0)
        cairo_show_page(cr);
    ++m_pages;
    if (page.rows.isEmpty() && page.rules.isEmpty() && destinations.isEmpty() && links.isEmpty()) {
        // cairo 1.16 fails an assertion when a document with structure
        // begins with a page with nothing on it: a blank page gets a white
        // point in its corner (transparent ink is left out, so not that).
        cairo_save(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, 0, 0, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    for (const Destination &destination : destinations) {
        const QByteArray attributes = "name=" + quoted(destination.name) +
                                      " x=0 y=" + QByteArray::number(destination.y, 'f', 2);
        cairo_tag_begin(cr, CAIRO_TAG_DEST, attributes.constData());
        cairo_tag_end(cr, CAIRO_TAG_DEST);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const SheetStroke &stroke : sheetStrokes(page.rules)) {
        cairo_new_path(cr);
        for (const QLineF &line : stroke.lines) {
            cairo_move_to(cr, line.x1(), line.y1());
            cairo_line_to(cr, line.x2(), line.y2());
        }
        cairo_set_line_width(cr, stroke.width);
        cairo_set_line_cap(cr, stroke.round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    for (const SheetRow &row : page.rows)
        drawRow(row, companionFonts);
    for (const Link &link : links) {
        const QByteArray attributes = "rect=[" + QByteArray::number(link.rect.x(), 'f', 2) + ' ' +
                                      QByteArray::number(link.rect.y(), 'f', 2) + ' ' +
                                      QByteArray::number(link.rect.width(), 'f', 2) + ' ' +
                                      QByteArray::number(link.rect.height(), 'f', 2) +
                                      "] dest=" + quoted(link.destination);
        cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.constData());
        cairo_tag_end(cr, CAIRO_TAG_LINK);
    }
    check();
}

void CairoSheetPdf::drawRow(const SheetRow &row, const QStringList &companions)
{
    cairo_t *cr = m_cairo;
    // Tablature and grids in the monospaced face, whatever the sheet's.
    std::shared_ptr<const SheetFont> mono;
    if (row.monospaced && m_font.typeface() != SheetTypeface::Mono)
        mono = SheetFont::load(SheetTypeface::Mono);
    m_rowFont = mono ? mono.get() : &m_font;
    // A row laid out in the face's own bold is drawn in it, not thickened.
    const bool inBoldFace = row.boldFace && m_font.bold() && !mono;
    if (inBoldFace)
        m_rowFont = m_font.bold();
    cairo_save(cr);
    if (!row.clip.isEmpty()) {
        cairo_rectangle(cr, row.clip.x(), row.clip.y(), row.clip.width(), row.clip.height());
        cairo_clip(cr);
    }
    if (row.style == SheetRow::Style::Italic && !row.characters.isEmpty()) {
        // Slanted about the row's baseline, as an oblique face would be.
        const SheetCharacter &first = row.characters.first();
        const double baseline = first.topLeft.y() + m_rowFont->ascent() * first.size;
        cairo_matrix_t slant;
        cairo_matrix_init(&slant, 1, 0, -italicSlant, 1, italicSlant * baseline, 0);
        cairo_transform(cr, &slant);
    }
    drawCharacters(row.characters, row.textSpans, companions,
                   row.style == SheetRow::Style::Bold && !inBoldFace);
    if (!row.placeholders.isEmpty()) {
        // A character no installed font has: an outlined box.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 0.6);
        for (const QRectF &box : row.placeholders)
            cairo_rectangle(cr, box.x(), box.y(), box.width(), box.height());
        cairo_stroke(cr);
    }
    for (const SheetChordBox &box : row.chordBoxes) {
        if (!box.plain) {
            const QColor fill = SheetChordBox::fill();
            cairo_set_source_rgb(cr, fill.redF(), fill.greenF(), fill.blueF());
            roundedRect(cr, box.rect, SheetChordBox::cornerRadius);
            cairo_fill(cr);
        }
        const SheetFont *rowFont = m_rowFont;
        if (box.boldFace && m_font.bold())
            m_rowFont = m_font.bold();
        drawCharacters(box.symbol, {}, companions, box.bold && !box.boldFace);
        m_rowFont = rowFont;
    }
    cairo_restore(cr);
}

void CairoSheetPdf::drawCharacters(const QList<SheetCharacter> &characters,
                                   const QList<SheetTextSpan> &spans, const QStringList &companions,
                                   bool thicken)
{
    cairo_t *cr = m_cairo;
    qsizetype lastSpan = -1;
    QList<cairo_glyph_t> glyphs;
    QList<cairo_text_cluster_t> clusters;
    for (const SheetGlyphRun &part : sheetGlyphRuns(characters, spans)) {
        const double size = characters[part.first].size;
        const quint16 font = characters[part.first].font;
        const qsizetype span = part.span;
        glyphs.clear();
        clusters.clear();
        QByteArray text;
        bool everyUnitKnown = true;
        for (qsizetype i = part.first; i < part.end; ++i) {
            const SheetCharacter &character = characters[i];
            glyphs.append({character.glyph, character.topLeft.x(),
                           character.topLeft.y() + m_rowFont->ascent() * size});
            if (span < 0 && character.unit != 0) {
                // A character of the sheet's own: its unit, one cluster.
                const QByteArray unit = QString(QChar(character.unit)).toUtf8();
                text += unit;
                clusters.append({int(unit.size()), 1});
            }
            everyUnitKnown = everyUnitKnown && character.unit != 0;
        }
        bool named = span < 0 && everyUnitKnown;
        if (span >= 0) {
            // A shaped text: named once, on its first run, as one cluster;
            // its other runs (other fonts) name nothing, so that it is not
            // read twice.
            text = span != lastSpan ? spans[span].text.toUtf8() : QByteArray();
            clusters = {{int(text.size()), int(glyphs.size())}};
            named = true;
        }
        // Else (shaped one to one, or right to left) the fonts' own maps
        // name the glyphs, set left to right: a right-to-left run comes in
        // reading order, and glyphs stepping back would read as gaps.
        if (!named) {
            std::stable_sort(
                glyphs.begin(), glyphs.end(),
                [](const cairo_glyph_t &a, const cairo_glyph_t &b) { return a.x < b.x; });
        }
        cairo_font_face_t *face =
            font == 0 ? sheetFace(*m_rowFont) : companionFace(companions.value(font - 1));
        if (!face)
            throw ChordSheetError("A font of the sheet could not be read for the PDF.");
        cairo_set_font_face(cr, face);
        cairo_set_font_size(cr, size);
        cairo_set_source_rgb(cr, 0, 0, 0);
        if (named) {
            cairo_show_text_glyphs(cr, text.constData(), int(text.size()), glyphs.constData(),
                                   int(glyphs.size()), clusters.constData(), int(clusters.size()),
                                   cairo_text_cluster_flags_t(0));
        } else {
            cairo_show_glyphs(cr, glyphs.constData(), int(glyphs.size()));
        }
        if (thicken) {
            // Bold from the one sheet font: the outlines stroked over the
            // glyphs, so the text is there once.
            cairo_new_path(cr);
            cairo_glyph_path(cr, glyphs.constData(), int(glyphs.size()));
            cairo_set_line_width(cr, 0.05 * size);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        lastSpan = span;
    }
}

void CairoSheetPdf::setOutline(const QList<OutlineEntry> &entries)
{
    m_outline = entries;
}

QByteArray CairoSheetPdf::finish()
{
    QList<int> ids;
    for (const OutlineEntry &entry : std::as_const(m_outline)) {
        const int parent = entry.parent >= 0 && entry.parent < ids.size() ? ids[entry.parent]
                                                                          : CAIRO_PDF_OUTLINE_ROOT;
        const QByteArray link = "dest=" + quoted(entry.destination);
        ids.append(cairo_pdf_surface_add_outline(m_surface, parent,
                                                 entry.title.toUtf8().constData(), link.constData(),
                                                 cairo_pdf_outline_flags_t(0)));
    }
    cairo_tag_end(m_cairo, "Document");
    check();
    cairo_destroy(m_cairo);
    m_cairo = nullptr;
    cairo_surface_finish(m_surface);
    const cairo_status_t status = cairo_surface_status(m_surface);
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    if (status != CAIRO_STATUS_SUCCESS)
        throw ChordSheetError(std::string("The PDF could not be written: ") +
                              cairo_status_to_string(status));
    return std::move(m_bytes);
}

} // namespace plimsy
