#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace plimsy {

// File names on Linux are bytes, and not every name is valid UTF-8 (files
// from old systems, from Windows shares). So that such a file still opens,
// every byte that is not part of valid UTF-8 is carried in the QString as a
// lone surrogate U+DC80..U+DCFF ("surrogate escape") and turned back into
// that very byte for the system. Valid names are plain UTF-8 both ways.
QString pathFromNativeBytes(QByteArrayView bytes);
QByteArray nativeBytesFromPath(const QString &path);

} // namespace plimsy
