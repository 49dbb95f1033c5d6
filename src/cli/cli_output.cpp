#include "cli_output.h"

#include "text/message_text.h"

#include <cerrno>
#include <cstring>

namespace plimsy {

QString writeToStream(std::FILE *stream, const QByteArray &bytes)
{
    errno = 0;
    const std::size_t written =
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    const bool flushed = std::fflush(stream) == 0;
    if (written == std::size_t(bytes.size()) && flushed && !std::ferror(stream))
        return {};
    const int error = errno ? errno : EIO;
    std::clearerr(stream);
    return QString::fromLocal8Bit(std::strerror(error));
}

void sayLine(const QString &line)
{
    // Names and values from files reach a terminal: escape sequences, bidi
    // overrides and line breaks in them are shown, never obeyed.
    writeToStream(stderr, (escapedForMessage(line) + u'\n').toUtf8());
}

} // namespace plimsy
