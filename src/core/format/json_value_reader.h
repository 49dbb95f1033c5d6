#pragma once

#include <nlohmann/json.hpp>

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>

namespace plimsy {

// Typed access to the members of one decoded JSON object, as the song reader
// needs it: a missing member and a null member are alike, every other type
// mismatch fails with a message that names where in the song it happened.
class JsonValueReader
{
public:
    // `where` names the object in messages, e.g. "lines[3].chords[0]".
    JsonValueReader(const nlohmann::json &object, std::string where);

    std::optional<QString> string(const char *key) const;
    std::optional<qint64> integer(const char *key) const;
    std::optional<double> number(const char *key) const;
    std::optional<bool> boolean(const char *key) const;
    const nlohmann::json *array(const char *key) const;

    QString requiredString(const char *key) const;
    qint64 requiredInteger(const char *key) const;
    const nlohmann::json &requiredArray(const char *key) const;

    // Fails unless `value` is an object; used for array elements.
    static void requireObject(const nlohmann::json &value, const std::string &where);

private:
    const nlohmann::json *member(const char *key) const;
    [[noreturn]] void fail(const char *key, const char *expected) const;

    const nlohmann::json &m_object;
    std::string m_where;
};

} // namespace plimsy
