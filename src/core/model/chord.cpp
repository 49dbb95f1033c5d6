#include "chord.h"

#include "format/json_value_reader.h"

#include <nlohmann/json.hpp>

namespace plimsy {

nlohmann::ordered_json Chord::toJson() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["symbol"] = symbol.toStdString();
    map["charIndex"] = charIndex;
    return map;
}

Chord Chord::fromJson(const nlohmann::json &map, const std::string &where)
{
    const JsonValueReader reader(map, where);
    return Chord{reader.requiredString("symbol"), reader.requiredInteger("charIndex")};
}

} // namespace plimsy
