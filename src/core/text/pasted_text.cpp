/*
 * Replaces units that no well-formed text holds, and separately judges by the share of control
 * characters whether a text is binary.
 */
#include "pasted_text.h"

#include <algorithm>

namespace plimsy {

QString cleanedPastedText(QString text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        // Pairs were skipped above, so a surrogate found here stands alone.
        if (c.isNull() || c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

bool looksBinary(QStringView text)
{
    qsizetype controls = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f' && u != u'\v')
            ++controls;
    }
    // Three controls in 299 units are binary (300 > 299), in 300 units they are not.
    return controls >= 3 && controls * 100 > text.size();
}

} // namespace plimsy
