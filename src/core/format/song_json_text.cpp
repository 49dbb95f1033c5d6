#include "song_json_text.h"

#include "song_format_error.h"

#include <optional>
#include <simdjson.h>

namespace plimsy {

namespace {

// A song nests five containers deep (song, lines, line, chords, chord). The
// bound leaves room for unknown keys holding small structures while refusing
// hostile input such as 100,000 nested arrays.
constexpr std::size_t maxNestingDepth = 64;

} // namespace

QByteArray songToJsonText(const Song &song)
{
    return song.toJson();
}

Song songFromJsonText(QByteArrayView text)
{
    // A byte order mark is not JSON, but editors add it; it carries nothing.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);

    // Undo decodes a snapshot on every step, so each thread keeps a parser
    // and its buffers for song-sized texts; a rare huge text gets a parser of
    // its own so that its buffers are freed again.
    constexpr std::size_t keptParserCapacity = 4 * 1024 * 1024;
    const auto length = std::size_t(text.size());
    thread_local simdjson::dom::parser keptParser;
    thread_local bool keptParserReady = false;
    std::optional<simdjson::dom::parser> oneOffParser;
    simdjson::dom::parser *parser = &keptParser;
    if (length > keptParserCapacity) {
        parser = &oneOffParser.emplace();
        if (parser->allocate(length, maxNestingDepth) != simdjson::SUCCESS)
            throw SongFormatError("the text is too large to read");
    } else if (!keptParserReady) {
        if (keptParser.allocate(64 * 1024, maxNestingDepth) != simdjson::SUCCESS)
            throw SongFormatError("not enough memory to read the text");
        keptParserReady = true;
    }

    simdjson::dom::element map;
    const simdjson::error_code error =
        parser->parse(reinterpret_cast<const uint8_t *>(text.data()), length, true).get(map);
    if (error == simdjson::DEPTH_ERROR)
        throw SongFormatError("the JSON nests deeper than " + std::to_string(maxNestingDepth) +
                              " levels");
    if (error == simdjson::EMPTY)
        throw SongFormatError("not valid JSON text: the text is empty");
    if (error != simdjson::SUCCESS)
        throw SongFormatError(std::string("not valid JSON text: ") +
                              simdjson::error_message(error));
    if (!map.is_object())
        throw SongFormatError("the top level of the JSON text is not an object");
    return Song::fromJson(map);
}

} // namespace plimsy
