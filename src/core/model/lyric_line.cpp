#include "lyric_line.h"

#include "format/json_value_reader.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace plimsy {

namespace {
LineId nextLineId()
{
    // Songs are built on worker threads too (file reads, sheet builds).
    static std::atomic<LineId> counter{0};
    return ++counter;
}
} // namespace

LyricLine::LyricLine(QString lyrics, QList<Chord> chords, bool isColumnBreak)
    : lyrics(std::move(lyrics)), chords(std::move(chords)), isColumnBreak(isColumnBreak),
      m_id(nextLineId())
{
}

nlohmann::ordered_json LyricLine::toJson() const
{
    nlohmann::ordered_json chordMaps = nlohmann::ordered_json::array();
    for (const Chord &chord : chords)
        chordMaps.push_back(chord.toJson());
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["lyrics"] = lyrics.toStdString();
    map["chords"] = std::move(chordMaps);
    map["isColumnBreak"] = isColumnBreak;
    return map;
}

LyricLine LyricLine::fromJson(const nlohmann::json &map, const std::string &where)
{
    const JsonValueReader reader(map, where);
    QString lyrics = reader.requiredString("lyrics");
    const nlohmann::json &chordMaps = reader.requiredArray("chords");
    QList<Chord> chords;
    chords.reserve(qsizetype(chordMaps.size()));
    for (std::size_t i = 0; i < chordMaps.size(); ++i)
        chords.append(Chord::fromJson(chordMaps[i], where + ".chords[" + std::to_string(i) + "]"));
    const bool isColumnBreak = reader.boolean("isColumnBreak").value_or(false);
    return LyricLine(std::move(lyrics), std::move(chords), isColumnBreak);
}

} // namespace plimsy
