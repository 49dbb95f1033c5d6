/*
 * Writes a chord as a JSON object with the keys "symbol" and "charIndex" and reads it back. Both
 * directions must use the same key names, or written chords can no longer be read.
 */
#include "chord.h"

#include "format/json_text_writer.h"
#include "format/json_value_reader.h"

namespace plimsy {

QByteArray Chord::toJson() const
{
    JsonTextWriter writer;
    writeJson(writer);
    return writer.take();
}

void Chord::writeJson(JsonTextWriter &writer) const
{
    writer.raw("{");
    writer.key("symbol");
    writer.string(symbol);
    writer.raw(",");
    writer.key("charIndex");
    writer.integer(charIndex);
    writer.raw("}");
}

Chord Chord::fromJson(simdjson::dom::element map, const JsonPath &where)
{
    const JsonValueReader reader(map, where);
    // The values fill Chord's fields by position, so their order here must follow the struct's
    // declaration.
    return Chord{reader.requiredString("symbol"), reader.requiredInteger("charIndex")};
}

} // namespace plimsy
