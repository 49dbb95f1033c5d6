#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace plimsy {

// Text that comes in from other programs: UTF-8 with or without a byte order
// mark (malformed sequences become U+FFFD, never an error), or UTF-16 with
// its byte order mark (little or big endian; a NUL character or a lone
// surrogate becomes U+FFFD, as it could not be written back as text).
QString decodeImportText(QByteArrayView bytes);

// The lines of a text, split at "\r\n", "\n" or a lone "\r", kept whole
// (white space included); a line end after the last line adds no line.
QStringList splitImportLines(const QString &text);

// Whether the bytes hold text at all: binary data (NUL bytes outside UTF-16)
// is refused instead of being read as lines of replacement characters.
bool looksLikeText(QByteArrayView bytes);

} // namespace plimsy
