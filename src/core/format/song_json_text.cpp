#include "song_json_text.h"

#include "song_format_error.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace plimsy {

namespace {

// A song nests four containers deep (song, lines, line, chords, chord). The
// bound leaves room for unknown keys holding small structures while keeping
// hostile input (100,000 nested arrays) away from recursive copies and dumps.
constexpr int maxNestingDepth = 64;

class SongTextWriter
{
public:
    explicit SongTextWriter(QByteArray &out) : m_out(out) {}

    void raw(const char *text) { m_out.append(text); }

    void key(const char *name)
    {
        m_out.append('"');
        m_out.append(name);
        m_out.append("\":");
    }

    void integer(qint64 value)
    {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, result.ptr - buffer);
    }

    void real(double value)
    {
        if (!std::isfinite(value)) {
            // JSON has no spelling for these; they cannot come from a file.
            m_out.append("null");
            return;
        }
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        const std::string_view text(buffer, std::size_t(result.ptr - buffer));
        m_out.append(text.data(), qsizetype(text.size()));
        if (text.find_first_of(".e") == std::string_view::npos)
            m_out.append(".0");
    }

    void boolean(bool value) { m_out.append(value ? "true" : "false"); }

    void string(const QString &text)
    {
        m_out.append('"');
        const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
        const qsizetype length = text.size();
        for (qsizetype i = 0; i < length; ++i) {
            const char32_t unit = units[i];
            if (unit < 0x80) {
                asciiUnit(char(unit));
            } else if (unit < 0x800) {
                m_out.append(char(0xC0 | (unit >> 6)));
                m_out.append(char(0x80 | (unit & 0x3F)));
            } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length &&
                       units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                const char32_t codePoint = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
                m_out.append(char(0xF0 | (codePoint >> 18)));
                m_out.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
                m_out.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
                m_out.append(char(0x80 | (codePoint & 0x3F)));
            } else {
                // A lone surrogate has no UTF-8 form; write the replacement character.
                const char32_t codePoint = (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit;
                m_out.append(char(0xE0 | (codePoint >> 12)));
                m_out.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
                m_out.append(char(0x80 | (codePoint & 0x3F)));
            }
        }
        m_out.append('"');
    }

private:
    void asciiUnit(char c)
    {
        switch (c) {
        case '"': m_out.append("\\\""); return;
        case '\\': m_out.append("\\\\"); return;
        case '\b': m_out.append("\\b"); return;
        case '\f': m_out.append("\\f"); return;
        case '\n': m_out.append("\\n"); return;
        case '\r': m_out.append("\\r"); return;
        case '\t': m_out.append("\\t"); return;
        default: break;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            const char escape[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xF], hex[c & 0xF]};
            m_out.append(escape, sizeof escape);
            return;
        }
        m_out.append(c);
    }

    QByteArray &m_out;
};

qsizetype estimatedTextSize(const Song &song)
{
    qsizetype size = 200 + song.title.size() + song.lyricist.size() + song.composer.size();
    for (const LyricLine &line : song.lines) {
        size += 50 + line.lyrics.size() * 3;
        for (const Chord &chord : line.chords)
            size += 36 + chord.symbol.size();
    }
    return size;
}

} // namespace

QByteArray songToJsonText(const Song &song)
{
    QByteArray out;
    out.reserve(estimatedTextSize(song));
    SongTextWriter w(out);
    w.raw("{");
    w.key("title"), w.string(song.title), w.raw(",");
    w.key("lyricist"), w.string(song.lyricist), w.raw(",");
    w.key("composer"), w.string(song.composer), w.raw(",");
    w.key("bpm"), w.integer(song.bpm), w.raw(",");
    w.key("lines"), w.raw("[");
    for (qsizetype i = 0; i < song.lines.size(); ++i) {
        const LyricLine &line = song.lines[i];
        if (i > 0)
            w.raw(",");
        w.raw("{");
        w.key("lyrics"), w.string(line.lyrics), w.raw(",");
        w.key("chords"), w.raw("[");
        for (qsizetype j = 0; j < line.chords.size(); ++j) {
            if (j > 0)
                w.raw(",");
            w.raw("{");
            w.key("symbol"), w.string(line.chords[j].symbol), w.raw(",");
            w.key("charIndex"), w.integer(line.chords[j].charIndex);
            w.raw("}");
        }
        w.raw("],");
        w.key("isColumnBreak"), w.boolean(line.isColumnBreak);
        w.raw("}");
    }
    w.raw("],");
    w.key("lyricsFontSize"), w.real(song.lyricsFontSize), w.raw(",");
    w.key("lineSpacing"), w.real(song.lineSpacing), w.raw(",");
    w.key("marginPreset"), w.integer(song.marginPreset), w.raw(",");
    w.key("twoColumns"), w.boolean(song.twoColumns);
    w.raw("}");
    return out;
}

Song songFromJsonText(QByteArrayView text)
{
    const auto refuseDeepNesting = [](int depth, nlohmann::json::parse_event_t event,
                                      nlohmann::json &) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxNestingDepth)
            throw SongFormatError("the JSON nests deeper than " +
                                  std::to_string(maxNestingDepth) + " levels");
        return true;
    };

    nlohmann::json map;
    try {
        map = nlohmann::json::parse(text.data(), text.data() + text.size(), refuseDeepNesting);
    } catch (const nlohmann::json::parse_error &error) {
        // The library's text names the byte offset and what it found there.
        std::string what = error.what();
        const auto prefixEnd = what.find("] ");
        if (prefixEnd != std::string::npos)
            what.erase(0, prefixEnd + 2);
        throw SongFormatError("not valid JSON text: " + what);
    }
    if (!map.is_object())
        throw SongFormatError("the top level of the JSON text is not an object");
    return Song::fromJson(map);
}

} // namespace plimsy
