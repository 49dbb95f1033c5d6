#include "utf8_decoder.h"

namespace plimsy {

QString decodeUtf8Leniently(QByteArrayView bytes)
{
    constexpr char32_t replacement = 0xFFFD;
    QString text;
    text.reserve(bytes.size());
    const auto append = [&text](char32_t codePoint) {
        if (codePoint > 0xFFFF) {
            const char16_t pair[2] = {QChar::highSurrogate(codePoint),
                                      QChar::lowSurrogate(codePoint)};
            text.append(QStringView(pair, 2));
        } else {
            text.append(QChar(char16_t(codePoint)));
        }
    };

    int needed = 0; // continuation bytes still to come
    char32_t codePoint = 0;
    unsigned char lower = 0x80; // the range the next continuation byte must lie in
    unsigned char upper = 0xBF;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (needed == 0) {
            ++i;
            if (byte <= 0x7F) {
                append(byte);
            } else if (byte >= 0xC2 && byte <= 0xDF) {
                needed = 1;
                codePoint = byte & 0x1F;
            } else if (byte >= 0xE0 && byte <= 0xEF) {
                // E0 would start an overlong form below A0, ED a surrogate
                // from A0 on.
                lower = byte == 0xE0 ? 0xA0 : 0x80;
                upper = byte == 0xED ? 0x9F : 0xBF;
                needed = 2;
                codePoint = byte & 0x0F;
            } else if (byte >= 0xF0 && byte <= 0xF4) {
                // F0 below 90 is overlong, F4 from 90 on is past U+10FFFF.
                lower = byte == 0xF0 ? 0x90 : 0x80;
                upper = byte == 0xF4 ? 0x8F : 0xBF;
                needed = 3;
                codePoint = byte & 0x07;
            } else {
                append(replacement); // C0, C1, F5..FF, or a stray continuation
            }
            continue;
        }
        if (byte < lower || byte > upper) {
            // The sequence so far is one maximal subpart; this byte starts
            // afresh.
            needed = 0;
            lower = 0x80;
            upper = 0xBF;
            append(replacement);
            continue;
        }
        ++i;
        lower = 0x80;
        upper = 0xBF;
        codePoint = (codePoint << 6) | (byte & 0x3F);
        if (--needed == 0)
            append(codePoint);
    }
    if (needed != 0)
        append(replacement);
    return text;
}

} // namespace plimsy
