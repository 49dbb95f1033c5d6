#pragma once

#include "json_path.h"

#include <optional>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <simdjson.h>
#include <string>

namespace plimsy {

// Typed access to the members of one decoded JSON object, as the song reader
// needs it: a missing member and a null member are alike, and a key given
// twice or a type mismatch fails with a SongFormatError that names where in
// the song it happened.
class JsonValueReader
{
public:
    // `where` names the object in messages, e.g. "lines[3].chords[0]".
    JsonValueReader(simdjson::dom::element object, const JsonPath &where);

    std::optional<QString> string(std::string_view key) const;
    std::optional<qint64> integer(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<simdjson::dom::array> array(std::string_view key) const;
    // An object member, as an element another reader can take.
    std::optional<simdjson::dom::element> object(std::string_view key) const;

    QString requiredString(std::string_view key) const;
    qint64 requiredInteger(std::string_view key) const;
    simdjson::dom::array requiredArray(std::string_view key) const;

    // Fails for a value of the right type that is not one the song takes.
    [[noreturn]] void fail(std::string_view key, const char *problem) const;

private:
    void rejectRepeatedKeys() const;
    [[noreturn]] void failRepeated(std::string_view key) const;
    std::optional<simdjson::dom::element> member(std::string_view key) const;

    simdjson::dom::object m_object;
    const JsonPath &m_where;
};

// The top-level object of a JSON text parsed with `parser` (allocated for
// it, nesting at most `depth` levels), a leading byte order mark passed
// over. Throws SongFormatError for invalid UTF-8 or JSON, deeper nesting,
// or a top level that is not an object.
simdjson::dom::element parseJsonObject(simdjson::dom::parser &parser, QByteArrayView text,
                                       std::size_t depth);

} // namespace plimsy
