/*
 * Wraps a parsed JSON object in typed lookups and turns a failed check into a SongFormatError that
 * names the place. Construction checks that the value is an object and that no key repeats, so the
 * later lookups have one answer per key. The typed getters go through one member lookup, and the
 * required ones build on the optional ones. The parse function supplies the top-level element from
 * which the first reader is made. Elements and string views point into the parser's memory, so the
 * parser must stay alive and unused for other texts while they are read.
 */
#include "json_value_reader.h"

#include "song_format_error.h"

#include <QStringDecoder>
#include <unordered_set>

namespace plimsy {

namespace {

// QString::fromUtf8 drops a leading U+FEFF as a byte order mark; inside a
// song value it is text and must survive a round trip.
QString textFromUtf8(std::string_view text)
{
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        // With this flag the decoder keeps the leading mark as a character.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    }
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// The path is held by reference and spelled out only for a message, so it must outlive the reader.
JsonValueReader::JsonValueReader(simdjson::dom::element object, const JsonPath &where)
    : m_where(where)
{
    if (object.get_object().get(m_object) != simdjson::SUCCESS) {
        const std::string name = m_where.toString();
        throw SongFormatError((name.empty() ? std::string("the song") : name) +
                              " must be a JSON object");
    }
    rejectRepeatedKeys();
}

void JsonValueReader::rejectRepeatedKeys() const
{
    // Each object has each of its keys once: with two, one value would be
    // dropped without a word and the file would open as something it does
    // not say. Song objects are small; a hash only for large ones.
    const std::size_t size = m_object.size();
    if (size < 2)
        return;
    if (size <= 16) {
        // The views point at the parser's own strings, so nothing is copied. Sixteen keys need at
        // most 120 comparisons.
        std::string_view keys[16];
        std::size_t count = 0;
        for (const simdjson::dom::key_value_pair field : m_object) {
            for (std::size_t i = 0; i < count; ++i) {
                if (keys[i] == field.key)
                    failRepeated(field.key);
            }
            keys[count++] = field.key;
        }
        return;
    }
    std::unordered_set<std::string_view> seen;
    seen.reserve(size);
    for (const simdjson::dom::key_value_pair field : m_object) {
        // The insert reports false when an equal key is already in the set.
        if (!seen.insert(field.key).second)
            failRepeated(field.key);
    }
}

void JsonValueReader::failRepeated(std::string_view key) const
{
    const std::string where = m_where.toString();
    throw SongFormatError((where.empty() ? std::string("the song") : "\"" + where + "\"") +
                          " has the key \"" + std::string(key) + "\" more than once");
}

std::optional<simdjson::dom::element> JsonValueReader::member(std::string_view key) const
{
    simdjson::dom::element found;
    // A failed lookup and a null both count as absent, so the typed getters never see a null.
    if (m_object.at_key(key).get(found) != simdjson::SUCCESS || found.is_null())
        return std::nullopt;
    return found;
}

void JsonValueReader::fail(std::string_view key, const char *problem) const
{
    const std::string where = m_where.toString();
    // For the key "lyrics" at lines[3] the message names "lines[3].lyrics"; at the top level it is
    // just the key.
    const std::string name = where.empty() ? std::string(key) : where + "." + std::string(key);
    throw SongFormatError("\"" + name + "\" " + problem);
}

std::optional<QString> JsonValueReader::string(std::string_view key) const
{
    const auto value = member(key);
    if (!value)
        return std::nullopt;
    std::string_view text;
    // The value is present and not null here, so a failure means another type.
    if (value->get_string().get(text) != simdjson::SUCCESS)
        fail(key, "must be a string");
    return textFromUtf8(text);
}

std::optional<qint64> JsonValueReader::integer(std::string_view key) const
{
    const auto value = member(key);
    if (!value)
        return std::nullopt;
    // The parser types a number written without fraction or exponent as an
    // integer; 120.0 and 1e2 are reals and refused, as is anything above 64
    // signed bits (typed unsigned).
    if (value->type() != simdjson::dom::element_type::INT64)
        fail(key, "must be a whole number written without a fraction or exponent, within 64 bits");
    return qint64(int64_t(*value));
}

std::optional<double> JsonValueReader::number(std::string_view key) const
{
    const auto value = member(key);
    if (!value)
        return std::nullopt;
    double number = 0;
    // Integers convert too, so 14 and 14.0 both give 14.0.
    if (!value->is_number() || value->get_double().get(number) != simdjson::SUCCESS)
        fail(key, "must be a number");
    return number;
}

std::optional<bool> JsonValueReader::boolean(std::string_view key) const
{
    const auto value = member(key);
    if (!value)
        return std::nullopt;
    bool flag = false;
    if (value->get_bool().get(flag) != simdjson::SUCCESS)
        fail(key, "must be true or false");
    return flag;
}

std::optional<simdjson::dom::array> JsonValueReader::array(std::string_view key) const
{
    const auto value = member(key);
    if (!value)
        return std::nullopt;
    simdjson::dom::array elements;
    if (value->get_array().get(elements) != simdjson::SUCCESS)
        fail(key, "must be an array");
    return elements;
}

std::optional<simdjson::dom::element> JsonValueReader::object(std::string_view key) const
{
    const auto value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        fail(key, "must be an object");
    // Handed back as an element, since that is what a nested reader's constructor takes.
    return value;
}

QString JsonValueReader::requiredString(std::string_view key) const
{
    if (auto value = string(key))
        return *value;
    // Reached only for a missing or null member, because a wrong type has already thrown. No
    // return is needed after it, as fail() does not return.
    fail(key, "is missing");
}

qint64 JsonValueReader::requiredInteger(std::string_view key) const
{
    if (auto value = integer(key))
        return *value;
    fail(key, "is missing");
}

simdjson::dom::array JsonValueReader::requiredArray(std::string_view key) const
{
    if (auto value = array(key))
        return *value;
    fail(key, "is missing");
}

simdjson::dom::element parseJsonObject(simdjson::dom::parser &parser, QByteArrayView text,
                                       std::size_t depth)
{
    // A byte order mark is not JSON, but editors add it; it carries nothing.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    simdjson::dom::element map;
    // The last argument lets simdjson copy the text into a padded buffer, since it reads in blocks
    // past the end and a plain byte view promises no spare bytes there.
    const simdjson::error_code error =
        parser.parse(reinterpret_cast<const uint8_t *>(text.data()), std::size_t(text.size()), true)
            .get(map);
    // The depth is used here just for the message. The limit itself is what the caller gave the
    // parser when allocating it.
    if (error == simdjson::DEPTH_ERROR)
        throw SongFormatError("the JSON nests deeper than " + std::to_string(depth) + " levels");
    if (error == simdjson::EMPTY)
        throw SongFormatError("not valid JSON text: the text is empty");
    if (error != simdjson::SUCCESS)
        throw SongFormatError(std::string("not valid JSON text: ") +
                              simdjson::error_message(error));
    if (!map.is_object())
        throw SongFormatError("the top level of the JSON text is not an object");
    return map;
}

} // namespace plimsy
