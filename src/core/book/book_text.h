#pragma once

#include "sheet/chord_sheet_layout.h"
#include "sheet/sheet_font.h"
#include "sheet/sheet_text.h"

#include <QString>

namespace plimsy {

// Text on a book's own pages (title page, contents, page numbers, running
// titles): rows set as the sheet sets its header, in the sheet font with
// companions for other scripts, which are gathered for the pages' PDF.
class BookText
{
public:
    explicit BookText(const SheetFont &font) : m_font(font) {}

    // `text` at `size` with the top of its line at `origin`.
    SheetRow row(QStringView text, double size, QPointF origin);
    // Its width at `size`, in points.
    double width(QStringView text, double size) const;
    // `text` cut with an ellipsis where it is wider than `maxWidth`.
    QString elided(const QString &text, double size, double maxWidth) const;
    double lineHeight(double size) const { return m_font.lineHeight() * size; }
    // From the top of a line to its baseline.
    double ascent(double size) const { return m_font.ascent() * size; }
    // The companion fonts the rows name.
    const QStringList &fonts() const { return m_use.fonts; }

private:
    const SheetFont &m_font;
    CompanionUse m_use;
};

} // namespace plimsy
