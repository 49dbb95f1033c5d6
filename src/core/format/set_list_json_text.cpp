/*
 * Converts a set list to its JSON text and back. Writing goes through one token writer in a fixed
 * key order, with optional values left out when empty. Reading parses the text, then checks and
 * copies each value into the model; the first value that does not fit ends it with an exception. A
 * set that is returned has therefore passed every check here.
 */
#include "set_list_json_text.h"

#include "json_text_writer.h"
#include "json_value_reader.h"
#include "song_format_error.h"

#include <QDate>
#include <simdjson.h>

namespace plimsy {

namespace {

// A set nests three containers deep (set, entries, entry); the rest is room for unknown keys.
constexpr std::size_t maxNestingDepth = 16;

void writeEntry(JsonTextWriter &writer, const SetEntry &entry)
{
    writer.raw("{");
    writer.key("path");
    writer.string(entry.path);
    // Each optional member brings its own leading comma, which is right because "path" is always
    // written first.
    if (entry.key) {
        writer.raw(",");
        writer.key("key");
        writer.string(entry.key->name());
    }
    if (entry.capo) {
        writer.raw(",");
        writer.key("capo");
        writer.integer(*entry.capo);
    }
    if (!entry.note.isEmpty()) {
        writer.raw(",");
        writer.key("note");
        writer.string(entry.note);
    }
    if (entry.durationSeconds) {
        writer.raw(",");
        writer.key("duration");
        writer.integer(*entry.durationSeconds);
    }
    writer.raw("}");
}

SetEntry readEntry(simdjson::dom::element map, const JsonPath &where)
{
    // Tested before the reader is made, whose own message would not mention the "path".
    if (!map.is_object())
        throw SongFormatError(where.toString() + " must be an object with a \"path\"");
    const JsonValueReader reader(map, where);
    SetEntry entry;
    entry.path = reader.requiredString("path");
    // A JSON string can carry a null character as an escape, and no file name can hold one.
    if (entry.path.trimmed().isEmpty() || entry.path.contains(QChar(0)))
        reader.fail("path", "must name a song file");
    if (const auto key = reader.string("key")) {
        entry.key = MusicalKey::fromName(*key);
        if (!entry.key)
            reader.fail("key", "is not a key such as \"Bb\" or \"F#m\"");
    }
    if (const auto capo = reader.integer("capo")) {
        // The range is checked on the 64-bit value, so the narrowing to int below cannot change
        // it.
        if (*capo < 0 || *capo > 11)
            reader.fail("capo", "is not a fret from 0 to 11");
        entry.capo = int(*capo);
    }
    entry.note = reader.string("note").value_or(QString());
    if (const auto duration = reader.integer("duration")) {
        if (*duration < 0 || *duration > SetList::maxDurationSeconds)
            reader.fail("duration", "is not a number of seconds from 0 to a day (86400)");
        entry.durationSeconds = int(*duration);
    }
    return entry;
}

SetList readSet(simdjson::dom::element map)
{
    // Element paths point back to this one, so it has to live as long as the reading does.
    const JsonPath top;
    const JsonValueReader reader(map, top);
    SetList set;
    set.name = reader.string("name").value_or(QString());
    set.date = reader.string("date").value_or(QString());
    // The date is only checked; the set keeps the text as it was written.
    if (!set.date.isEmpty() && !QDate::fromString(set.date, Qt::ISODate).isValid())
        reader.fail("date", "is not a date such as \"2026-12-24\"");
    set.venue = reader.string("venue").value_or(QString());
    const simdjson::dom::array entries = reader.requiredArray("entries");
    // Refused before any entry is decoded.
    if (entries.size() > std::size_t(SetList::maxEntries))
        reader.fail("entries", "holds more songs than a set takes (2,000)");
    long long index = 0;
    for (const simdjson::dom::element entry : entries)
        set.entries.append(readEntry(entry, top.element("entries", index++)));
    return set;
}

} // namespace

QByteArray setListToJsonText(const SetList &set)
{
    JsonTextWriter writer;
    writer.raw("{");
    // These carry a trailing comma instead, since "entries" always follows. A set with just a name
    // starts {"name":"May","entries":[.
    for (const auto &[name, value] : {std::pair{"name", &set.name}, std::pair{"date", &set.date},
                                      std::pair{"venue", &set.venue}}) {
        if (!value->isEmpty()) {
            writer.key(name);
            writer.string(*value);
            writer.raw(",");
        }
    }
    writer.key("entries");
    writer.raw("[");
    for (qsizetype i = 0; i < set.entries.size(); ++i) {
        if (i > 0)
            writer.raw(",");
        writeEntry(writer, set.entries[i]);
    }
    writer.raw("]}");
    return writer.take();
}

SetList setListFromJsonText(QByteArrayView text)
{
    simdjson::dom::parser parser;
    // Also sets the nesting limit. The floor of 64 bytes gives a tiny or empty text a usable
    // parser.
    if (parser.allocate(std::max<std::size_t>(std::size_t(text.size()), 64), maxNestingDepth) !=
        simdjson::SUCCESS)
        throw SongFormatError("the text is too large to read");
    // The parser is local, which is enough because readSet copies all it keeps before returning.
    return readSet(parseJsonObject(parser, text, maxNestingDepth));
}

} // namespace plimsy
