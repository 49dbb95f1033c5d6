/*
 * Reads a font's raw tables into plain arrays and counts. Each function wraps its table in a
 * TableReader, whose failure flag stays cleared after the first bad read, so a walk can check it
 * once per step instead of at each number. readBmpGlyphs picks a character map subtable and hands
 * it to the reader for its format, which fills the caller's array.
 */
#include "font_tables.h"

#include <algorithm>

namespace plimsy::FontTables {

namespace {

// Reads big-endian numbers; out of range reads give 0 and clear `ok`, so a
// damaged table ends the walk instead of reading past it.
class TableReader
{
public:
    explicit TableReader(const QByteArray &table) : m_table(table) {}

    // Offsets are 64-bit, so sums with 32-bit offsets taken from a table cannot wrap round and
    // slip under the size check.
    quint32 u16(qint64 offset)
    {
        if (offset < 0 || offset + 2 > m_table.size()) {
            m_ok = false;
            return 0;
        }
        const auto *bytes = reinterpret_cast<const quint8 *>(m_table.constData()) + offset;
        return quint32(bytes[0]) << 8 | bytes[1];
    }
    quint32 u32(qint64 offset) { return u16(offset) << 16 | u16(offset + 2); }
    bool ok() const { return m_ok; }

private:
    const QByteArray &m_table;
    bool m_ok = true;
};

bool readFormat4(TableReader &table, qint64 at, quint32 glyphCount, BmpGlyphs &glyphs)
{
    // The field holds twice the segment count. Four parallel arrays of 16-bit values follow, with
    // two bytes of padding after the first: for 3 segments and at = 0 they begin at 14, 22, 28 and
    // 34.
    const qint64 segments = table.u16(at + 6) / 2;
    const qint64 ends = at + 14;
    const qint64 starts = ends + 2 * segments + 2;
    const qint64 deltas = starts + 2 * segments;
    const qint64 rangeOffsets = deltas + 2 * segments;
    for (qint64 i = 0; i < segments && table.ok(); ++i) {
        const quint32 end = table.u16(ends + 2 * i);
        const quint32 start = table.u16(starts + 2 * i);
        const quint32 delta = table.u16(deltas + 2 * i);
        const quint32 rangeOffset = table.u16(rangeOffsets + 2 * i);
        // 0xFFFF is skipped: it is no character, and the format's closing segment ends on it.
        for (quint32 c = start; c <= end && c < 0xFFFF; ++c) {
            quint32 glyph;
            if (rangeOffset == 0) {
                // The delta is a signed shift stored unsigned, so the sum wraps at 16 bits: 0x41
                // with delta 0xFFE4 gives 0x10025, masked to glyph 0x25.
                glyph = (c + delta) & 0xFFFF;
            } else {
                // The offset counts from the range offset's own place.
                glyph = table.u16(rangeOffsets + 2 * i + rangeOffset + 2 * (c - start));
                if (!table.ok())
                    return false;
                // Zero means no glyph and must stay zero; adding the delta would turn it into a
                // real one.
                if (glyph != 0)
                    glyph = (glyph + delta) & 0xFFFF;
            }
            glyphs[c] = glyph < glyphCount ? glyph : 0;
        }
    }
    return table.ok();
}

bool readFormat12(TableReader &table, qint64 at, quint32 glyphCount, BmpGlyphs &glyphs)
{
    const qint64 groups = table.u32(at + 12);
    for (qint64 i = 0; i < groups && table.ok(); ++i) {
        const qint64 group = at + 16 + 12 * i;
        const quint32 start = table.u32(group);
        // Cutting the end to the BMP keeps writes inside the array and bounds the loop. A group
        // that starts beyond it then has start > end and writes nothing.
        const quint32 end = std::min<quint32>(table.u32(group + 4), 0xFFFF);
        const quint32 first = table.u32(group + 8);
        for (quint32 c = start; c <= end; ++c) {
            // Glyphs run in step with the characters: a group from 0x41 with first glyph 36 gives
            // 0x43 glyph 38.
            const quint32 glyph = first + (c - start);
            glyphs[c] = glyph < glyphCount ? glyph : 0;
        }
    }
    return table.ok();
}

} // namespace

QList<quint16> designAdvances(const QByteArray &hhea, const QByteArray &hmtx)
{
    TableReader header(hhea);
    const qint64 metricCount = header.u16(34);
    // Each full entry is four bytes, an advance and then a side bearing, so this size check covers
    // all reads below.
    if (!header.ok() || metricCount == 0 || hmtx.size() < metricCount * 4)
        return {};
    TableReader metrics(hmtx);
    QList<quint16> advances(metricCount);
    for (qint64 i = 0; i < metricCount; ++i)
        advances[i] = quint16(metrics.u16(i * 4));
    return advances;
}

quint32 glyphCount(const QByteArray &maxp)
{
    TableReader table(maxp);
    const quint32 count = table.u16(4);
    return table.ok() ? count : 0;
}

bool readBmpGlyphs(const QByteArray &cmap, quint32 glyphCount, BmpGlyphs &glyphs)
{
    // Code points that no segment or group names keep this 0. After a false return the array may
    // be partly filled, so callers must go by the result.
    glyphs.fill(0);
    TableReader table(cmap);
    const qint64 subtables = table.u16(2);
    // The full Unicode subtable first, as FreeType chooses it.
    qint64 format12 = -1;
    qint64 format4 = -1;
    for (qint64 i = 0; i < subtables && table.ok(); ++i) {
        const quint32 platform = table.u16(4 + 8 * i);
        const quint32 encoding = table.u16(6 + 8 * i);
        const qint64 offset = table.u32(8 + 8 * i);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode)
            continue;
        const quint32 format = table.u16(offset);
        // The first subtable of each format wins; later ones are ignored.
        if (format == 12 && format12 < 0)
            format12 = offset;
        else if (format == 4 && format4 < 0)
            format4 = offset;
    }
    if (!table.ok())
        return false;
    if (format12 >= 0)
        return readFormat12(table, format12, glyphCount, glyphs);
    if (format4 >= 0)
        return readFormat4(table, format4, glyphCount, glyphs);
    return false;
}

} // namespace plimsy::FontTables
