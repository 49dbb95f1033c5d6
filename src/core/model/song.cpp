#include "song.h"

#include "format/json_text_writer.h"
#include "format/json_value_reader.h"

#include <algorithm>

namespace plimsy {

namespace {

qsizetype estimatedJsonSize(const Song &song)
{
    qsizetype size = 200 + 3 * (song.title.size() + song.lyricist.size() + song.composer.size());
    for (const LyricLine &line : song.lines) {
        size += 50 + 3 * line.lyrics.size();
        for (const Chord &chord : line.chords)
            size += 32 + 3 * chord.symbol.size();
    }
    return size;
}

} // namespace

bool Song::hasChords() const
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const LyricLine &line) { return !line.chords.isEmpty(); });
}

QByteArray Song::toJson() const
{
    JsonTextWriter writer(estimatedJsonSize(*this));
    writer.raw("{");
    writer.key("title");
    writer.string(title);
    writer.raw(",");
    writer.key("lyricist");
    writer.string(lyricist);
    writer.raw(",");
    writer.key("composer");
    writer.string(composer);
    writer.raw(",");
    writer.key("bpm");
    writer.integer(bpm);
    writer.raw(",");
    writer.key("lines");
    writer.raw("[");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            writer.raw(",");
        lines[i].writeJson(writer);
    }
    writer.raw("],");
    writer.key("lyricsFontSize");
    writer.real(lyricsFontSize);
    writer.raw(",");
    writer.key("lineSpacing");
    writer.real(lineSpacing);
    writer.raw(",");
    writer.key("marginPreset");
    writer.integer(marginPreset);
    writer.raw(",");
    writer.key("twoColumns");
    writer.boolean(twoColumns);
    writer.raw("}");
    return writer.take();
}

Song Song::fromJson(simdjson::dom::element map)
{
    const JsonPath top;
    const JsonValueReader reader(map, top);
    Song song;
    song.title = reader.string("title").value_or(QString());
    song.lyricist = reader.string("lyricist").value_or(QString());
    song.composer = reader.string("composer").value_or(QString());
    song.bpm = reader.integer("bpm").value_or(defaultBpm);
    const simdjson::dom::array lineMaps = reader.requiredArray("lines");
    song.lines.reserve(qsizetype(lineMaps.size()));
    long long index = 0;
    for (const simdjson::dom::element lineMap : lineMaps)
        song.lines.append(LyricLine::fromJson(lineMap, top.element("lines", index++)));
    song.lyricsFontSize = reader.number("lyricsFontSize").value_or(defaultLyricsFontSize);
    song.lineSpacing = reader.number("lineSpacing").value_or(defaultLineSpacing);
    song.marginPreset = reader.integer("marginPreset").value_or(defaultMarginPreset);
    song.twoColumns = reader.boolean("twoColumns").value_or(false);
    return song;
}

} // namespace plimsy
