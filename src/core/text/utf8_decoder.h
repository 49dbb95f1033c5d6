#pragma once

#include <QByteArrayView>
#include <QString>

namespace plimsy {

// One step through UTF-8 that may be broken: at `i` stands either a
// well-formed sequence, or a malformed one whose maximal subpart (as the
// Unicode Standard defines it) is `length` bytes, at least 1. Overlong
// forms, surrogates and code points past U+10FFFF are malformed.
struct Utf8Step
{
    qsizetype length = 1;
    bool wellFormed = false;
    char32_t codePoint = 0; // when well formed
};
Utf8Step utf8StepAt(QByteArrayView bytes, qsizetype i);

// Decodes UTF-8 that may be broken, the way the Unicode Standard recommends
// and the WHATWG decoders do: each maximal subpart of a malformed sequence
// becomes one U+FFFD, and an incomplete sequence at the very end becomes one
// U+FFFD too (it is never dropped). Nothing is stripped (a byte order mark
// stays U+FEFF).
QString decodeUtf8Leniently(QByteArrayView bytes);

// Appends a code point as one or two UTF-16 units.
void appendCodePoint(QString &text, char32_t codePoint);

} // namespace plimsy
