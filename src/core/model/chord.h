#pragma once

#include "format/json_path.h"

#include <QByteArray>
#include <QString>
#include <string>

namespace simdjson::dom {
class element;
}
#include <QtGlobal>

namespace plimsy {

class JsonTextWriter;

// A chord symbol placed over one character of a lyric line. The index counts
// UTF-16 code units of the line's text; values past the end are kept as they
// are because song files may hold them.
struct Chord
{
    QString symbol;
    qint64 charIndex = 0;

    // Compact JSON object text: "symbol", "charIndex", in that order.
    QByteArray toJson() const;
    void writeJson(JsonTextWriter &writer) const;
    // Reads a decoded JSON object. Throws SongFormatError; `where` names the
    // chord in the message.
    static Chord fromJson(simdjson::dom::element map, const JsonPath &where = {});

    friend bool operator==(const Chord &, const Chord &) = default;
};

} // namespace plimsy
