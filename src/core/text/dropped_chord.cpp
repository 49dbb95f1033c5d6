#include "dropped_chord.h"

#include "white_space.h"

#include <QList>

namespace plimsy {

std::optional<QString> chordSymbolFromDroppedText(const QString &text)
{
    const QString symbol = trimmedText(text);
    // More UTF-16 units than two per allowed character cannot fit: no need
    // to look further (drag moves ask this for every step of a drag).
    if (symbol.isEmpty() || symbol.size() > 2 * maxDroppedChordLength)
        return std::nullopt;
    qsizetype codePoints = 0;
    for (const char32_t codePoint : symbol.toUcs4()) {
        if (QChar::category(codePoint) == QChar::Other_Control || codePoint == 0x2028 ||
            codePoint == 0x2029)
            return std::nullopt;
        if (++codePoints > maxDroppedChordLength)
            return std::nullopt;
    }
    return symbol;
}

} // namespace plimsy
