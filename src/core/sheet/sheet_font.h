#pragma once

#include "model/song_layout.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <QByteArray>
#include <QString>

namespace plimsy {

// A font of the chord sheet (the monospaced "M PLUS 1 Code" the program
// carries, or the system's Noto Sans or Noto Serif; embedded in every PDF)
// and the metrics the layout needs from it, in em units taken from the
// font's design metrics (never hinted pixel metrics).
class SheetFont
{
public:
    // The process-wide font data cache: the asset is read and measured once,
    // on first use; a failed read leaves the cache empty so the next call
    // tries again. Safe to call from several threads. Throws ChordSheetError.
    // A typeface the system lacks gives the monospaced font: typeface()
    // says which was given.
    static std::shared_ptr<const SheetFont> load(SheetTypeface typeface = SheetTypeface::Mono);

    SheetTypeface typeface() const { return m_typeface; }
    // The face's own bold, for headings and plain chords (none: the
    // painter thickens the regular glyphs instead). Read on first use: a
    // sheet without either never pays for it. Safe from several threads.
    const SheetFont *bold() const;
    bool isBold() const { return m_isBold; }
    // The family under which the font is registered with the font database,
    // for drawing with font merging off.
    const QString &family() const { return m_family; }
    const QByteArray &data() const { return m_data; }

    // Per UTF-16 code unit: the glyph (0 when the font has none, which is
    // always the case for a lone surrogate) and its advance in em.
    quint32 glyphIndex(char16_t unit) const { return m_glyphs[unit]; }
    double advance(char16_t unit) const { return m_advances[unit]; }

    // Distance from the top of a line of text to its baseline, and the height
    // of one line of text, in em.
    double ascent() const { return m_ascent; }
    double lineHeight() const { return m_ascent + m_descent; }

private:
    SheetFont() = default;
    static std::shared_ptr<SheetFont> measured(QByteArray data, SheetTypeface typeface, bool bold);

    SheetTypeface m_typeface = SheetTypeface::Mono;
    bool m_isBold = false;
    // Where the bold's bytes come from (empty for a bold face itself).
    std::function<QByteArray()> m_boldData;
    mutable std::once_flag m_boldRead;
    mutable std::shared_ptr<const SheetFont> m_bold;
    QByteArray m_data;
    QString m_family;
    double m_ascent = 0;
    double m_descent = 0;
    std::array<quint32, 0x10000> m_glyphs{};
    std::array<double, 0x10000> m_advances{};
};

} // namespace plimsy
