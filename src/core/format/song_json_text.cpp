/*
 * Converts a whole song to its canonical JSON text and back, and writes single lines and chords in
 * the same form. Writing emits keys in a fixed order and leaves out most optional values when they
 * are at their default, so equal songs give equal bytes. Reading parses the text into simdjson
 * elements, then walks them from song to lines to chords, checking each value before it enters the
 * model. A path built along the way tells where a refused value sits. Writer and reader must
 * change together: a value left out by one has to come back as the same default in the other.
 */
#include "song_json_text.h"

#include "json_text_writer.h"
#include "json_value_reader.h"
#include "song_format_error.h"
#include "theory/chord_notation.h"

#include <optional>
#include <simdjson.h>

namespace plimsy {

namespace {

// A song nests five containers deep (song, lines, line, chords, chord). The
// bound leaves room for unknown keys holding small structures while refusing
// hostile input such as 100,000 nested arrays.
constexpr std::size_t maxNestingDepth = 64;

// Three bytes per UTF-16 unit is the most UTF-8 needs, as a surrogate pair takes four for two
// units. The fixed amounts stand for keys and punctuation. A low guess does no harm, since the
// writer grows.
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

// Adds no comma around the object; the caller separates the elements.
void writeChord(JsonTextWriter &writer, const Chord &chord)
{
    writer.raw("{");
    writer.key("symbol");
    writer.string(chord.symbol);
    writer.raw(",");
    writer.key("charIndex");
    writer.integer(chord.charIndex);
    writer.raw("}");
}

// "lyrics", "chords" and "isColumnBreak" are written for every line, even when empty or false. The
// later members can therefore each start with a comma.
void writeLine(JsonTextWriter &writer, const LyricLine &line)
{
    writer.raw("{");
    writer.key("lyrics");
    writer.string(line.lyrics);
    writer.raw(",");
    writer.key("chords");
    writer.raw("[");
    for (qsizetype i = 0; i < line.chords.size(); ++i) {
        if (i > 0)
            writer.raw(",");
        writeChord(writer, line.chords[i]);
    }
    writer.raw("],");
    writer.key("isColumnBreak");
    writer.boolean(line.isColumnBreak);
    // The song's shape, each written only when set, so a plain line keeps
    // its bytes.
    if (line.type != LineType::Lyric) {
        writer.raw(",");
        writer.key("type");
        writer.string(lineTypeName(line.type));
    }
    if (line.sectionStart) {
        writer.raw(",");
        writer.key("section");
        writer.raw("{");
        writer.key("kind");
        writer.string(sectionKindName(line.sectionStart->kind));
        // An empty label is left out and reads back as empty.
        if (!line.sectionStart->label.isEmpty()) {
            writer.raw(",");
            writer.key("label");
            writer.string(line.sectionStart->label);
        }
        writer.raw("}");
    }
    if (line.sectionEnd) {
        // Only true is written, since readLine takes a missing key as false.
        writer.raw(",");
        writer.key("sectionEnd");
        writer.boolean(true);
    }
    if (line.pageBreak) {
        writer.raw(",");
        writer.key("pageBreak");
        writer.boolean(true);
    }
    if (!line.annotations.isEmpty()) {
        writer.raw(",");
        writer.key("annotations");
        writer.raw("[");
        for (qsizetype i = 0; i < line.annotations.size(); ++i) {
            if (i > 0)
                writer.raw(",");
            writer.raw("{");
            writer.key("text");
            // An annotation is held as a Chord, with its words in `symbol`; in the JSON that
            // member is called "text".
            writer.string(line.annotations[i].symbol);
            writer.raw(",");
            writer.key("charIndex");
            writer.integer(line.annotations[i].charIndex);
            writer.raw("}");
        }
        writer.raw("]");
    }
    writer.raw("}");
}

// A chord that is not an object is refused by the reader's constructor, under a path such as
// lines[3].chords[0].
Chord readChord(simdjson::dom::element map, const JsonPath &where)
{
    const JsonValueReader reader(map, where);
    return Chord{reader.requiredString("symbol"), reader.requiredInteger("charIndex")};
}

// The line gets a fresh identity, as any line made anew.
LyricLine readLine(simdjson::dom::element map, const JsonPath &where)
{
    const JsonValueReader reader(map, where);
    QString lyrics = reader.requiredString("lyrics");
    const simdjson::dom::array chordMaps = reader.requiredArray("chords");
    QList<Chord> chords;
    chords.reserve(qsizetype(chordMaps.size()));
    long long index = 0;
    // The temporary path lives until the whole statement ends, so readChord can safely refer to
    // it. The same holds for the other element paths passed straight into a call.
    for (const simdjson::dom::element chordMap : chordMaps)
        chords.append(readChord(chordMap, where.element("chords", index++)));
    const bool isColumnBreak = reader.boolean("isColumnBreak").value_or(false);
    LyricLine line(std::move(lyrics), std::move(chords), isColumnBreak);
    if (const auto type = reader.string("type")) {
        // An unknown type is refused instead of being read as a plain lyric line, which would lose
        // it on the next save.
        const auto known = lineTypeNamed(*type);
        if (!known)
            reader.fail("type", "is not \"comment\", \"italicComment\", \"boxedComment\" or "
                                "\"chorusRecall\"");
        line.type = *known;
    }
    if (const auto section = reader.object("section")) {
        // An index of -1 adds no brackets, so a bad kind is reported at "lines[3].section.kind".
        // The path is a named variable because the section's reader refers to it over several
        // statements.
        const JsonPath at{&where, "section", -1};
        const JsonValueReader sectionReader(*section, at);
        const auto kind = sectionKindNamed(sectionReader.requiredString("kind"));
        if (!kind)
            sectionReader.fail("kind", "is not a section kind such as \"verse\" or \"chorus\" "
                                       "(a name of its own is a \"custom\" section's label)");
        line.sectionStart = SectionStart{*kind, sectionReader.string("label").value_or(QString())};
    }
    line.sectionEnd = reader.boolean("sectionEnd").value_or(false);
    line.pageBreak = reader.boolean("pageBreak").value_or(false);
    if (const auto annotationMaps = reader.array("annotations")) {
        long long at = 0;
        for (const simdjson::dom::element annotationMap : *annotationMaps) {
            const JsonPath annotationPath = where.element("annotations", at++);
            // Reported through the line's reader, so the message names the whole "annotations"
            // member and what it must hold.
            if (!annotationMap.is_object())
                reader.fail("annotations", "must hold objects with \"text\" and \"charIndex\"");
            const JsonValueReader annotationReader(annotationMap, annotationPath);
            line.annotations.append(Chord{annotationReader.requiredString("text"),
                                          annotationReader.requiredInteger("charIndex")});
        }
    }
    return line;
}

// Whole numbers from `low` to `high`, at most `most` of them.
QList<int> readNumbers(const JsonValueReader &reader, std::string_view key, int low, int high,
                       const char *problem)
{
    // A missing key, a null and an empty array all give an empty list; the caller decides whether
    // that is allowed.
    QList<int> numbers;
    const auto array = reader.array(key);
    if (!array)
        return numbers;
    for (const simdjson::dom::element element : *array) {
        int64_t value = 0;
        // The value is compared only after it was read as an integer, so 3.0 is refused. The count
        // is tested before appending: twelve numbers pass and a thirteenth fails.
        if (element.get_int64().get(value) != simdjson::SUCCESS || value < low || value > high ||
            numbers.size() >= 12)
            reader.fail(key, problem);
        numbers.append(int(value));
    }
    return numbers;
}

ChosenFingering readFingering(simdjson::dom::element map, const JsonPath &where)
{
    if (!map.is_object())
        JsonValueReader(map, where).fail("fingerings", "must hold objects");
    const JsonValueReader reader(map, where);
    ChosenFingering fingering;
    fingering.chord = reader.requiredString("chord");
    // The length counts UTF-16 units, so a character outside the basic plane counts as two.
    if (fingering.chord.size() > maxChordNameLength)
        reader.fail("chord", "must be a chord's name (at most 32 characters)");
    fingering.frets = readNumbers(reader, "frets", -1, 24, "must be 1 to 12 frets from -1 to 24");
    fingering.fingers = readNumbers(reader, "fingers", 0, 4, "must be fingers from 0 to 4");
    // Frets are required, and this catches both a missing key and an empty array. Fingers may be
    // absent.
    if (fingering.frets.isEmpty())
        reader.fail("frets", "must be 1 to 12 frets from -1 to 24");
    // The two lists run in parallel: six frets need six fingers or none at all.
    if (!fingering.fingers.isEmpty() && fingering.fingers.size() != fingering.frets.size())
        reader.fail("fingers", "must be one for each string");
    return fingering;
}

// Unknown keys are ignored, missing and null alike.
Song readSong(simdjson::dom::element map)
{
    // The empty root that element paths lead back to; it must outlive every reader below.
    const JsonPath top;
    const JsonValueReader reader(map, top);
    Song song;
    // Missing texts become empty ones. Title, lyricist and composer are then written back as "",
    // while the other texts of this group are left out again.
    song.title = reader.string("title").value_or(QString());
    song.lyricist = reader.string("lyricist").value_or(QString());
    song.composer = reader.string("composer").value_or(QString());
    song.artist = reader.string("artist").value_or(QString());
    song.subtitle = reader.string("subtitle").value_or(QString());
    song.album = reader.string("album").value_or(QString());
    song.year = reader.string("year").value_or(QString());
    song.copyright = reader.string("copyright").value_or(QString());
    if (const auto notation = reader.string("notation")) {
        const auto named = chordNotationNamed(*notation);
        if (!named)
            reader.fail("notation", "is not \"english\", \"german\" or \"solfege\"");
        // fail() does not return, so `named` holds a value here.
        song.notation = named.value_or(ChordNotation::English);
    }
    song.instrument = reader.string("instrument").value_or(QString());
    if (const auto fingerings = reader.array("fingerings")) {
        long long at = 0;
        for (const simdjson::dom::element map : *fingerings)
            song.fingerings.append(readFingering(map, top.element("fingerings", at++)));
    }
    if (const auto tags = reader.array("tags")) {
        for (const simdjson::dom::element element : *tags) {
            std::string_view tag;
            // The count is tested before appending, so the hundred and first tag is the one
            // refused.
            if (element.get_string().get(tag) != simdjson::SUCCESS || song.tags.size() >= 100)
                reader.fail("tags", "must be at most 100 texts");
            const QString text = QString::fromUtf8(tag.data(), qsizetype(tag.size()));
            // A tag of spaces alone is refused, yet one that passes is stored with its spaces as
            // written.
            if (text.trimmed().isEmpty() || text.size() > 100 || text.contains(u'\n'))
                reader.fail("tags", "must be words of one line (at most 100 characters)");
            song.tags.append(text);
        }
    }
    if (const auto meta = reader.object("meta")) {
        simdjson::dom::object members;
        if (meta->get_object().get(members) != simdjson::SUCCESS)
            reader.fail("meta", "must be an object");
        // Pairs are appended in the order of the text and written in list order, so a round trip
        // keeps their sequence.
        for (const auto member : members) {
            std::string_view value;
            if (member.value.get_string().get(value) != simdjson::SUCCESS)
                reader.fail("meta", "must hold text values only");
            song.meta.append({QString::fromUtf8(member.key.data(), qsizetype(member.key.size())),
                              QString::fromUtf8(value.data(), qsizetype(value.size()))});
        }
    }
    song.bpm = reader.integer("bpm").value_or(Song::defaultBpm);
    if (const auto time = reader.string("time")) {
        // Stored before it is checked, which is harmless: a failure throws and the whole song is
        // dropped.
        song.time = *time;
        if (!isTimeSignature(song.time))
            reader.fail("time", "is not a time signature such as \"3/4\"");
    }
    if (const auto key = reader.string("key")) {
        song.key = MusicalKey::fromName(*key);
        // An unknown name leaves the key empty, and an empty key would otherwise pass for a song
        // without one.
        if (!song.key)
            reader.fail("key", "is not a key such as \"Bb\" or \"F#m\"");
    }
    if (const auto capo = reader.integer("capo")) {
        // Checked at 64 bits, before the value is narrowed to int.
        if (*capo < 0 || *capo > Song::maxCapo)
            reader.fail("capo", "is not a fret from 0 to 11");
        song.capo = int(*capo);
    }
    // The one member a song must have. An empty array is accepted and gives a song without lines.
    const simdjson::dom::array lineMaps = reader.requiredArray("lines");
    song.lines.reserve(qsizetype(lineMaps.size()));
    long long index = 0;
    for (const simdjson::dom::element lineMap : lineMaps)
        song.lines.append(readLine(lineMap, top.element("lines", index++)));
    // A size may be given as 14 or 14.0; the writer spells it 14.0 either way, so a text from
    // elsewhere can change its bytes on the first save.
    song.layout.lyricsFontSize =
        reader.number("lyricsFontSize").value_or(SongLayout::defaultLyricsFontSize);
    song.layout.lineSpacing = reader.number("lineSpacing").value_or(SongLayout::defaultLineSpacing);
    song.layout.marginPreset =
        reader.integer("marginPreset").value_or(SongLayout::defaultMarginPreset);
    song.layout.twoColumns = reader.boolean("twoColumns").value_or(false);
    if (const auto fit = reader.integer("fitPages")) {
        // The limit is the model's constant but the message spells out the choices, so the two
        // have to be changed together.
        if (*fit < 0 || *fit > SongLayout::maxFitPages)
            reader.fail("fitPages", "is not 0, 1 or 2 pages");
        song.layout.fitPages = *fit;
    }
    song.layout.repeatChoruses = reader.boolean("repeatChoruses").value_or(false);
    song.layout.pageBreakColumns = reader.boolean("pageBreakColumns").value_or(false);
    if (const auto diagrams = reader.string("diagrams")) {
        const std::optional<DiagramPlacement> placement = diagramPlacementFromName(*diagrams);
        // Having no diagrams is expressed by leaving the key out. Refusing a name for it keeps one
        // spelling for that state, matching what the writer does.
        if (!placement || *placement == DiagramPlacement::None)
            reader.fail("diagrams", "is not \"top\", \"bottom\" or \"right\"");
        song.layout.diagrams = *placement;
    }
    song.layout.leftHanded = reader.boolean("leftHanded").value_or(false);
    if (const auto style = reader.string("chordStyle")) {
        // "chips" is accepted and changes nothing, leaving the layout's initial style. The writer
        // never spells it out.
        if (*style == u"plain")
            song.layout.chordStyle = ChordStyle::Plain;
        else if (*style != u"chips")
            reader.fail("chordStyle", "is not \"chips\" or \"plain\"");
    }
    if (const auto font = reader.string("font")) {
        const std::optional<SheetTypeface> typeface = sheetTypefaceFromName(*font);
        if (!typeface)
            reader.fail("font", "is not \"mono\", \"sans\" or \"serif\"");
        song.layout.typeface = *typeface;
    }
    return song;
}

} // namespace

// Commas follow one rule on each side of "lines". Optional members before it end with a comma,
// because "lines" always comes next; those after it start with one, because "twoColumns" always
// comes before. A new optional key has to follow the rule of its side, or the text stops being
// valid JSON for some songs.
QByteArray songToJsonText(const Song &song)
{
    JsonTextWriter writer(estimatedJsonSize(song));
    writer.raw("{");
    writer.key("title");
    writer.string(song.title);
    writer.raw(",");
    writer.key("lyricist");
    writer.string(song.lyricist);
    writer.raw(",");
    writer.key("composer");
    writer.string(song.composer);
    writer.raw(",");
    writer.key("bpm");
    writer.integer(song.bpm);
    writer.raw(",");
    // An empty time is left out, so reading leaves the model's initial value in place.
    if (!song.time.isEmpty()) {
        writer.key("time");
        writer.string(song.time);
        writer.raw(",");
    }
    // Written only when set, so a song without them keeps its bytes.
    if (song.key) {
        writer.key("key");
        writer.string(song.key->name());
        writer.raw(",");
    }
    if (song.capo != 0) {
        writer.key("capo");
        writer.integer(song.capo);
        writer.raw(",");
    }
    // Pointers in the table avoid copying the texts. Its order is the order in the file, so moving
    // an entry changes the bytes of existing songs.
    for (const auto &[name, value] :
         {std::pair{"artist", &song.artist}, std::pair{"subtitle", &song.subtitle},
          std::pair{"album", &song.album}, std::pair{"year", &song.year},
          std::pair{"copyright", &song.copyright}}) {
        if (!value->isEmpty()) {
            writer.key(name);
            writer.string(*value);
            writer.raw(",");
        }
    }
    if (!song.tags.isEmpty()) {
        writer.key("tags");
        writer.raw("[");
        for (qsizetype i = 0; i < song.tags.size(); ++i) {
            if (i > 0)
                writer.raw(",");
            writer.string(song.tags[i]);
        }
        writer.raw("],");
    }
    if (!song.meta.isEmpty()) {
        writer.key("meta");
        writer.raw("{");
        for (qsizetype i = 0; i < song.meta.size(); ++i) {
            if (i > 0)
                writer.raw(",");
            // Meta names are free text, so they go through string(), which escapes them. key()
            // copies its bytes as they are, and a name holding a quote would break the JSON.
            writer.string(song.meta[i].first);
            writer.raw(":");
            writer.string(song.meta[i].second);
        }
        writer.raw("},");
    }
    if (song.notation != ChordNotation::English) {
        writer.key("notation");
        writer.string(chordNotationName(song.notation));
        writer.raw(",");
    }
    if (!song.instrument.isEmpty()) {
        writer.key("instrument");
        writer.string(song.instrument);
        writer.raw(",");
    }
    if (!song.fingerings.isEmpty()) {
        writer.key("fingerings");
        writer.raw("[");
        for (qsizetype i = 0; i < song.fingerings.size(); ++i) {
            const ChosenFingering &fingering = song.fingerings[i];
            if (i > 0)
                writer.raw(",");
            writer.raw("{");
            writer.key("chord");
            writer.string(fingering.chord);
            for (const auto &[name, numbers] :
                 {std::pair{"frets", &fingering.frets}, std::pair{"fingers", &fingering.fingers}}) {
                // An empty list is left out with its key, so a chord without fingers reads back
                // without them. The comma below is right in each case, as "chord" was written
                // first.
                if (numbers->isEmpty())
                    continue;
                writer.raw(",");
                writer.key(name);
                writer.raw("[");
                for (qsizetype n = 0; n < numbers->size(); ++n) {
                    if (n > 0)
                        writer.raw(",");
                    writer.integer((*numbers)[n]);
                }
                writer.raw("]");
            }
            writer.raw("}");
        }
        writer.raw("],");
    }
    writer.key("lines");
    writer.raw("[");
    for (qsizetype i = 0; i < song.lines.size(); ++i) {
        if (i > 0)
            writer.raw(",");
        writeLine(writer, song.lines[i]);
    }
    writer.raw("],");
    writer.key("lyricsFontSize");
    // Written as a real, so a size of 14 appears as 14.0 and stays the same text on each save.
    writer.real(song.layout.lyricsFontSize);
    writer.raw(",");
    writer.key("lineSpacing");
    writer.real(song.layout.lineSpacing);
    writer.raw(",");
    writer.key("marginPreset");
    writer.integer(song.layout.marginPreset);
    writer.raw(",");
    writer.key("twoColumns");
    writer.boolean(song.layout.twoColumns);
    // Written only when set, so a song without it keeps its bytes.
    if (song.layout.fitPages != 0) {
        writer.raw(",");
        writer.key("fitPages");
        writer.integer(song.layout.fitPages);
    }
    if (song.layout.repeatChoruses) {
        writer.raw(",");
        writer.key("repeatChoruses");
        writer.boolean(true);
    }
    if (song.layout.pageBreakColumns) {
        writer.raw(",");
        writer.key("pageBreakColumns");
        writer.boolean(true);
    }
    if (song.layout.diagrams != DiagramPlacement::None) {
        writer.raw(",");
        writer.key("diagrams");
        writer.string(diagramPlacementName(song.layout.diagrams));
    }
    if (song.layout.leftHanded) {
        writer.raw(",");
        writer.key("leftHanded");
        writer.boolean(true);
    }
    // Just one style is written; any other is expressed by the missing key.
    if (song.layout.chordStyle == ChordStyle::Plain) {
        writer.raw(",");
        writer.key("chordStyle");
        writer.string(QStringLiteral("plain"));
    }
    if (song.layout.typeface != SheetTypeface::Mono) {
        writer.raw(",");
        writer.key("font");
        writer.string(sheetTypefaceName(song.layout.typeface));
    }
    writer.raw("}");
    return writer.take();
}

// Gives the same bytes the line has inside a whole song, as both go through writeLine. The same is
// true of a chord and writeChord.
QByteArray lineToJsonText(const LyricLine &line)
{
    JsonTextWriter writer;
    writeLine(writer, line);
    return writer.take();
}

QByteArray chordToJsonText(const Chord &chord)
{
    JsonTextWriter writer;
    writeChord(writer, chord);
    return writer.take();
}

Song songFromJsonText(QByteArrayView text)
{
    // Undo decodes a snapshot on every step, so each thread keeps a parser
    // and its buffers for song-sized texts; a rare huge text gets a parser of
    // its own so that its buffers are freed again.
    constexpr std::size_t keptParserCapacity = 4 * 1024 * 1024;
    // Compared with the capacity in bytes: a text of exactly 4 MiB still uses the kept parser, and
    // one byte more gets its own.
    const auto length = std::size_t(text.size());
    thread_local simdjson::dom::parser keptParser;
    thread_local bool keptParserReady = false;
    // Left empty for usual texts, so they pay for no second parser. When filled, it is destroyed
    // on return, after readSong has copied what it needs.
    std::optional<simdjson::dom::parser> oneOffParser;
    simdjson::dom::parser *parser = &keptParser;
    if (length > keptParserCapacity) {
        parser = &oneOffParser.emplace();
        if (parser->allocate(length, maxNestingDepth) != simdjson::SUCCESS)
            throw SongFormatError("the text is too large to read");
    } else if (!keptParserReady) {
        // Starts at 64 KiB and sets the nesting limit for this thread's parser; simdjson enlarges
        // the buffers when a longer text is parsed.
        if (keptParser.allocate(64 * 1024, maxNestingDepth) != simdjson::SUCCESS)
            throw SongFormatError("not enough memory to read the text");
        // Set only after the allocation worked, so a failed one is tried again on the next call.
        keptParserReady = true;
    }
    // The elements live in the parser and are overwritten by its next parse. The song holds its
    // own copies by the time this returns, so the kept parser can be used again.
    return readSong(parseJsonObject(*parser, text, maxNestingDepth));
}

} // namespace plimsy
