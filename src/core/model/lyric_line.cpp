#include "lyric_line.h"

#include "format/json_text_writer.h"
#include "format/json_value_reader.h"

#include <atomic>

namespace plimsy {

namespace {
LineId nextLineId()
{
    // Songs are read on worker threads too (sheet builds, file reads).
    static std::atomic<LineId> counter{0};
    return ++counter;
}
} // namespace

LyricLine::LyricLine(QString lyrics, QList<Chord> chords, bool isColumnBreak)
    : lyrics(std::move(lyrics)), chords(std::move(chords)), isColumnBreak(isColumnBreak),
      m_id(nextLineId())
{}

QByteArray LyricLine::toJson() const
{
    JsonTextWriter writer;
    writeJson(writer);
    return writer.take();
}

void LyricLine::writeJson(JsonTextWriter &writer) const
{
    writer.raw("{");
    writer.key("lyrics");
    writer.string(lyrics);
    writer.raw(",");
    writer.key("chords");
    writer.raw("[");
    for (qsizetype i = 0; i < chords.size(); ++i) {
        if (i > 0)
            writer.raw(",");
        chords[i].writeJson(writer);
    }
    writer.raw("],");
    writer.key("isColumnBreak");
    writer.boolean(isColumnBreak);
    writer.raw("}");
}

LyricLine LyricLine::fromJson(simdjson::dom::element map, const JsonPath &where)
{
    const JsonValueReader reader(map, where);
    QString lyrics = reader.requiredString("lyrics");
    const simdjson::dom::array chordMaps = reader.requiredArray("chords");
    QList<Chord> chords;
    chords.reserve(qsizetype(chordMaps.size()));
    long long index = 0;
    for (const simdjson::dom::element chordMap : chordMaps)
        chords.append(Chord::fromJson(chordMap, where.element("chords", index++)));
    const bool isColumnBreak = reader.boolean("isColumnBreak").value_or(false);
    return LyricLine(std::move(lyrics), std::move(chords), isColumnBreak);
}

} // namespace plimsy
