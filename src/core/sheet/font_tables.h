#pragma once

#include <array>
#include <QByteArray>
#include <QList>

namespace plimsy {

// What the sheet needs from a TrueType font's own tables, read directly:
// asking FreeType glyph by glyph (65,536 character lookups, or an outline
// load per advance) costs milliseconds at every start of the tool.
namespace FontTables {

// Advance widths in font units from 'hhea' and 'hmtx', one per entry;
// glyphs past the last entry share its advance, as the format says. Empty
// when the tables are missing or short.
QList<quint16> designAdvances(const QByteArray &hhea, const QByteArray &hmtx);

// The glyph of every BMP code point from 'cmap' (the Unicode subtable in
// format 12, else format 4), 0 where the font has none or the table names a
// glyph past `glyphCount`. Empty when no Unicode subtable can be read.
using BmpGlyphs = std::array<quint32, 0x10000>;
bool readBmpGlyphs(const QByteArray &cmap, quint32 glyphCount, BmpGlyphs &glyphs);

// The number of glyphs from 'maxp'.
quint32 glyphCount(const QByteArray &maxp);

} // namespace FontTables

} // namespace plimsy
