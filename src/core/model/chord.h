#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QtGlobal>

namespace plimsy {

// A chord symbol placed over one character of a lyric line. The index counts
// UTF-16 code units of the line's text; values past the end are kept as they
// are because song files may hold them.
struct Chord
{
    QString symbol;
    qint64 charIndex = 0;

    // The JSON map: "symbol", "charIndex", in that order.
    nlohmann::ordered_json toJson() const;
    // Throws SongFormatError; `where` names the chord in the message.
    static Chord fromJson(const nlohmann::json &map, const std::string &where = "chord");

    friend bool operator==(const Chord &, const Chord &) = default;
};

} // namespace plimsy
