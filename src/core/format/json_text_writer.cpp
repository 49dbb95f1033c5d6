/*
 * Encodes JSON tokens straight into one growing byte buffer. The buffer is kept larger than the
 * text, and a separate length marks where the text ends. Each token first reserves room for its
 * longest form, writes through the returned pointer and then advances the length. Commas and
 * brackets are the caller's to place, and taking the text hands over the buffer and resets the
 * writer.
 */
#include "json_text_writer.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace plimsy {

JsonTextWriter::JsonTextWriter(qsizetype expectedSize)
{
    m_buffer.resize(std::max<qsizetype>(expectedSize, 64));
}

char *JsonTextWriter::reserve(qsizetype bytes)
{
    // Doubling keeps repeated small writes cheap, while the second bound covers a token larger
    // than that. Growing may move the buffer, so a pointer from an earlier call must not be used
    // after this one.
    if (m_length + bytes > m_buffer.size())
        m_buffer.resize(std::max(m_buffer.size() * 2, m_length + bytes));
    return m_buffer.data() + m_length;
}

QByteArray JsonTextWriter::take()
{
    // Cuts off the reserved bytes that were never written.
    m_buffer.truncate(m_length);
    m_length = 0;
    return std::exchange(m_buffer, QByteArray());
}

void JsonTextWriter::key(std::string_view name)
{
    // Three extra bytes for two quotes and the colon. The name is copied without escaping, so it
    // must not hold quotes, backslashes or control characters.
    char *out = reserve(qsizetype(name.size()) + 3);
    *out++ = '"';
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    *out++ = '"';
    *out++ = ':';
    m_length += qsizetype(name.size()) + 3;
}

void JsonTextWriter::integer(qint64 value)
{
    // The longest 64-bit value takes 20 characters with its sign.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    put(buffer, result.ptr - buffer);
}

void JsonTextWriter::real(double value)
{
    if (!std::isfinite(value)) {
        // JSON has no spelling for these; they cannot come from a file.
        raw("null");
        return;
    }
    char buffer[32];
    // Shortest text that reads back as the same value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, std::size_t(result.ptr - buffer));
    put(text.data(), qsizetype(text.size()));
    // "14" has neither mark and becomes "14.0", while "0.5" and "1e+20" stay as they are.
    if (text.find_first_of(".e") == std::string_view::npos)
        raw(".0");
}

void JsonTextWriter::string(const QString &text)
{
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype length = text.size();

    // Worst case: six bytes per unit (\u00XX).
    char *const start = reserve(2 + length * 6);
    char *out = start;
    *out++ = '"';
    for (qsizetype i = 0; i < length; ++i) {
        const char32_t unit = units[i];
        if (unit < 0x80) {
            if (unit >= 0x20 && unit != u'"' && unit != u'\\') {
                *out++ = char(unit);
                continue;
            }
            *out++ = '\\';
            switch (unit) {
            case u'"':
                *out++ = '"';
                break;
            case u'\\':
                *out++ = '\\';
                break;
            case u'\b':
                *out++ = 'b';
                break;
            case u'\f':
                *out++ = 'f';
                break;
            case u'\n':
                *out++ = 'n';
                break;
            case u'\r':
                *out++ = 'r';
                break;
            case u'\t':
                *out++ = 't';
                break;
            default: {
                static const char hex[] = "0123456789abcdef";
                *out++ = 'u';
                *out++ = '0';
                *out++ = '0';
                *out++ = hex[(unit >> 4) & 0xF];
                *out++ = hex[unit & 0xF];
            }
            }
        } else if (unit < 0x800) {
            *out++ = char(0xC0 | (unit >> 6));
            *out++ = char(0x80 | (unit & 0x3F));
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 &&
                   units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written
            // as four bytes.
            const char32_t codePoint = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            // The low half is used up here, or the loop would write it again as a lone surrogate.
            ++i;
            *out++ = char(0xF0 | (codePoint >> 18));
            *out++ = char(0x80 | ((codePoint >> 12) & 0x3F));
            *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
            *out++ = char(0x80 | (codePoint & 0x3F));
        } else {
            // A lone surrogate has no UTF-8 form: write the replacement character.
            const char32_t codePoint = (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit;
            *out++ = char(0xE0 | (codePoint >> 12));
            *out++ = char(0x80 | ((codePoint >> 6) & 0x3F));
            *out++ = char(0x80 | (codePoint & 0x3F));
        }
    }
    *out++ = '"';
    // Counts the bytes really written, not the worst case reserved.
    m_length += out - start;
}

} // namespace plimsy
