/*
 * Tests single UTF-16 units for white space and trims text by that test. Trimming only the end
 * returns a view into the caller's text, which must outlive it; trimming both ends returns a copy.
 */
#include "white_space.h"

namespace plimsy {

bool isWhiteSpace(char16_t unit)
{
    switch (unit) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return unit >= 0x2000 && unit <= 0x200A;
    }
}

QStringView withoutTrailingWhiteSpace(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isWhiteSpace(text[end - 1].unicode()))
        --end;
    return text.first(end);
}

QString trimmedText(QStringView text)
{
    text = withoutTrailingWhiteSpace(text);
    qsizetype start = 0;
    // Text of blanks alone is already empty here, so the loop stops at once.
    while (start < text.size() && isWhiteSpace(text[start].unicode()))
        ++start;
    return text.sliced(start).toString();
}

} // namespace plimsy
