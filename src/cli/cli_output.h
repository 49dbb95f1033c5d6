#pragma once

#include <cstdio>
#include <QByteArray>
#include <QString>

namespace plimsy {

// Writes and flushes; answers the system's reason when not every byte got
// out (a full disk behind a redirection, a closed pipe), else an empty text.
QString writeToStream(std::FILE *stream, const QByteArray &bytes);

// One line on standard error, whatever it quotes: line breaks in it (a
// file's name may hold them) become spaces, control characters and bidi
// overrides are written out ("\e", "\u202E").
void sayLine(const QString &line);

} // namespace plimsy
