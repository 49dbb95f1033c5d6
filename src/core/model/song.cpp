#include "song.h"

#include "format/json_value_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace plimsy {

bool Song::hasChords() const
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const LyricLine &line) { return !line.chords.isEmpty(); });
}

qsizetype Song::chordCount() const
{
    qsizetype count = 0;
    for (const LyricLine &line : lines)
        count += line.chords.size();
    return count;
}

nlohmann::ordered_json Song::toJson() const
{
    nlohmann::ordered_json lineMaps = nlohmann::ordered_json::array();
    for (const LyricLine &line : lines)
        lineMaps.push_back(line.toJson());
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["title"] = title.toStdString();
    map["lyricist"] = lyricist.toStdString();
    map["composer"] = composer.toStdString();
    map["bpm"] = bpm;
    map["lines"] = std::move(lineMaps);
    map["lyricsFontSize"] = lyricsFontSize;
    map["lineSpacing"] = lineSpacing;
    map["marginPreset"] = marginPreset;
    map["twoColumns"] = twoColumns;
    return map;
}

Song Song::fromJson(const nlohmann::json &map)
{
    const JsonValueReader reader(map, {});
    Song song;
    song.title = reader.string("title").value_or(QString());
    song.lyricist = reader.string("lyricist").value_or(QString());
    song.composer = reader.string("composer").value_or(QString());
    song.bpm = reader.integer("bpm").value_or(defaultBpm);
    const nlohmann::json &lineMaps = reader.requiredArray("lines");
    song.lines.reserve(qsizetype(lineMaps.size()));
    for (std::size_t i = 0; i < lineMaps.size(); ++i)
        song.lines.append(LyricLine::fromJson(lineMaps[i], "lines[" + std::to_string(i) + "]"));
    song.lyricsFontSize = reader.number("lyricsFontSize").value_or(defaultLyricsFontSize);
    song.lineSpacing = reader.number("lineSpacing").value_or(defaultLineSpacing);
    song.marginPreset = reader.integer("marginPreset").value_or(defaultMarginPreset);
    song.twoColumns = reader.boolean("twoColumns").value_or(false);
    return song;
}

} // namespace plimsy
