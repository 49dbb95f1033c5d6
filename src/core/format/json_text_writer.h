#pragma once

#include <cstring>
#include <QByteArray>
#include <QString>
#include <string_view>

namespace plimsy {

// Appends compact JSON tokens to a byte buffer: the song text is written by
// hand because its exact bytes matter (snapshots are compared as texts) and
// because it is written on every edit.
//   - strings escape only '"', '\\' and control characters; everything else
//     is written as UTF-8 ('/' and non-ASCII included);
//   - reals always carry a fraction or an exponent (14 is written 14.0).
class JsonTextWriter
{
public:
    explicit JsonTextWriter(qsizetype expectedSize = 256);

    template <std::size_t N> void raw(const char (&text)[N]) { put(text, N - 1); }
    void key(std::string_view name);
    void string(const QString &text);
    void integer(qint64 value);
    void real(double value);
    void boolean(bool value) { value ? raw("true") : raw("false"); }

    // The text written so far; the writer is empty afterwards.
    QByteArray take();

private:
    // Writing goes through a raw cursor: per-token QByteArray appends cost
    // more than the whole encoding otherwise.
    char *reserve(qsizetype bytes);
    void put(const char *data, qsizetype size)
    {
        std::memcpy(reserve(size), data, size), m_length += size;
    }

    QByteArray m_buffer;
    qsizetype m_length = 0;
};

} // namespace plimsy
