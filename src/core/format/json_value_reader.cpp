#include "json_value_reader.h"

#include "song_format_error.h"

#include <limits>

namespace plimsy {

JsonValueReader::JsonValueReader(const nlohmann::json &object, std::string where)
    : m_object(object), m_where(std::move(where))
{
    requireObject(object, m_where);
}

void JsonValueReader::requireObject(const nlohmann::json &value, const std::string &where)
{
    if (!value.is_object())
        throw SongFormatError((where.empty() ? std::string("the song") : where) +
                              " must be a JSON object");
}

const nlohmann::json *JsonValueReader::member(const char *key) const
{
    const auto it = m_object.find(key);
    if (it == m_object.end() || it->is_null())
        return nullptr;
    return &*it;
}

void JsonValueReader::fail(const char *key, const char *expected) const
{
    const std::string name = m_where.empty() ? std::string(key) : m_where + "." + key;
    throw SongFormatError("\"" + name + "\" " + expected);
}

std::optional<QString> JsonValueReader::string(const char *key) const
{
    const nlohmann::json *value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        fail(key, "must be a string");
    const auto &text = value->get_ref<const std::string &>();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::optional<qint64> JsonValueReader::integer(const char *key) const
{
    const nlohmann::json *value = member(key);
    if (!value)
        return std::nullopt;
    // The parser keeps integers written without fraction or exponent as integer
    // types; 120.0 arrives as a float and is refused, as is anything too large
    // for 64 bits (the parser falls back to float or unsigned for those).
    if (value->is_number_integer() && !value->is_number_unsigned())
        return value->get<qint64>();
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<std::uint64_t>();
        if (unsignedValue <= std::uint64_t(std::numeric_limits<qint64>::max()))
            return qint64(unsignedValue);
    }
    fail(key, "must be a whole number written without a fraction or exponent, within 64 bits");
}

std::optional<double> JsonValueReader::number(const char *key) const
{
    const nlohmann::json *value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        fail(key, "must be a number");
    return value->get<double>();
}

std::optional<bool> JsonValueReader::boolean(const char *key) const
{
    const nlohmann::json *value = member(key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        fail(key, "must be true or false");
    return value->get<bool>();
}

const nlohmann::json *JsonValueReader::array(const char *key) const
{
    const nlohmann::json *value = member(key);
    if (value && !value->is_array())
        fail(key, "must be an array");
    return value;
}

QString JsonValueReader::requiredString(const char *key) const
{
    if (auto value = string(key))
        return *value;
    fail(key, "is missing");
}

qint64 JsonValueReader::requiredInteger(const char *key) const
{
    if (auto value = integer(key))
        return *value;
    fail(key, "is missing");
}

const nlohmann::json &JsonValueReader::requiredArray(const char *key) const
{
    if (const nlohmann::json *value = array(key))
        return *value;
    fail(key, "is missing");
}

} // namespace plimsy
