#pragma once

#include <QString>

namespace plimsy {

// Text from the clipboard as the song may hold it: a NUL character or half
// a surrogate pair becomes U+FFFD, so one bad character costs only itself.
QString cleanedPastedText(QString text);

// Data copied from a binary file rather than text: more control characters
// (other than tabs, line and page breaks) than one in a hundred, and at
// least three of them.
bool looksBinary(QStringView text);

} // namespace plimsy
