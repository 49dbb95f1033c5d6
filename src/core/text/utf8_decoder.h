#pragma once

#include <QByteArrayView>
#include <QString>

namespace plimsy {

// Decodes UTF-8 that may be broken, the way the Unicode Standard recommends
// and the WHATWG decoders do: each maximal subpart of a malformed sequence
// becomes one U+FFFD, and an incomplete sequence at the very end becomes one
// U+FFFD too (it is never dropped). Overlong forms, surrogates and code
// points past U+10FFFF are malformed. Nothing is stripped (a byte order mark
// stays U+FEFF).
QString decodeUtf8Leniently(QByteArrayView bytes);

} // namespace plimsy
