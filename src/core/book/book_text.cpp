#include "book_text.h"

#include "sheet/lyric_line_layout.h"
#include "sheet/sheet_text.h"

namespace plimsy {

SheetRow BookText::row(QStringView text, double size, QPointF origin)
{
    return sheetTextRow(text, m_font, size, origin, m_use);
}

double BookText::width(QStringView text, double size) const
{
    double em = 0;
    if (SheetText::needsCompanions(text, m_font)) {
        const SheetText measured(text, m_font);
        for (qsizetype i = 0; i < text.size(); ++i)
            em += measured.advance(i);
    } else {
        for (const QChar c : text)
            em += m_font.advance(c.unicode());
    }
    return em * size;
}

QString BookText::elided(const QString &whole, double size, double maxWidth) const
{
    // No line of a page holds more: a huge title is cut before it is measured.
    const QString text = whole.left(400);
    if (text.size() == whole.size() && width(text, size) <= maxWidth)
        return text;
    const QString ellipsis = QStringLiteral("\u2026");
    qsizetype keep = text.size();
    while (keep > 0 && width(QString(text.first(keep)) + ellipsis, size) > maxWidth)
        --keep;
    // Never between the halves of a surrogate pair.
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    return text.first(keep).trimmed() + ellipsis;
}

} // namespace plimsy
