#include "utf8_decoder.h"

namespace plimsy {

Utf8Step utf8StepAt(QByteArrayView bytes, qsizetype i)
{
    const auto at = [&bytes](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead <= 0x7F)
        return {1, true, lead};
    int needed = 0;
    char32_t codePoint = 0;
    unsigned char lower = 0x80; // the range of the first continuation byte
    unsigned char upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 would start an overlong form below A0, ED a surrogate from A0 on.
        needed = 2;
        codePoint = lead & 0x0F;
        lower = lead == 0xE0 ? 0xA0 : 0x80;
        upper = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 below 90 is overlong, F4 from 90 on is past U+10FFFF.
        needed = 3;
        codePoint = lead & 0x07;
        lower = lead == 0xF0 ? 0x90 : 0x80;
        upper = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false}; // C0, C1, F5..FF, or a stray continuation byte
    }
    for (int k = 1; k <= needed; ++k) {
        if (i + k >= bytes.size())
            return {k, false}; // cut off at the end
        const unsigned char next = at(i + k);
        if (next < (k == 1 ? lower : 0x80) || next > (k == 1 ? upper : 0xBF))
            return {k, false}; // this byte starts afresh
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {needed + 1, true, codePoint};
}

void appendCodePoint(QString &text, char32_t codePoint)
{
    if (codePoint > 0xFFFF) {
        const char16_t pair[2] = {QChar::highSurrogate(codePoint), QChar::lowSurrogate(codePoint)};
        text.append(QStringView(pair, 2));
    } else {
        text.append(QChar(char16_t(codePoint)));
    }
}

QString decodeUtf8Leniently(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const Utf8Step step = utf8StepAt(bytes, i);
        appendCodePoint(text, step.wellFormed ? step.codePoint : char32_t(0xFFFD));
        i += step.length;
    }
    return text;
}

} // namespace plimsy
