/*
 * Turns raw bytes into a Song and its JSON text, or into a reason for refusing them, and writes a
 * Song back out in the same three formats. importSong checks that the bytes are text, decodes and
 * splits them, settles the format and lets that format's reader fill one Song. The branches then
 * meet for the title, the empty check and the size limit. The song is handed to the result last,
 * so an early return leaves it empty beside the error.
 */
#include "song_import.h"

#include "chord_chart.h"
#include "chordpro.h"
#include "format/song_json_text.h"
#include "import_text.h"
#include "io/file_access.h"
#include "text/lyrics_text.h"
#include "theory/capo_shapes.h"
#include "theory/chord_notation.h"
#include "theory/key_spelling.h"

#include <QRegularExpression>

namespace plimsy {

std::optional<ImportFormat> importFormatNamed(const QString &name)
{
    if (name == u"chordpro")
        return ImportFormat::ChordPro;
    if (name == u"chart")
        return ImportFormat::ChordChart;
    if (name == u"lyrics")
        return ImportFormat::Lyrics;
    return std::nullopt;
}

namespace {

QString titleFromFileName(const QString &fileName)
{
    // lastIndexOf gives -1 for a missing separator, so a bare name is kept from index 0.
    const qsizetype separator = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    QString name = fileName.mid(separator + 1);
    // Only the last ending goes: "a.chart.txt" becomes "a.chart", and "v1.2" stays whole.
    static const QRegularExpression extension(
        QStringLiteral("\\.(txt|cho|chopro|chordpro|pro|crd|chord|chart)$"),
        QRegularExpression::CaseInsensitiveOption);
    name.remove(extension);
    return name;
}

ImportFormat guessedFormat(const QStringList &lines)
{
    // One ChordPro line settles the format, before the chart test judges the lines together.
    for (const QString &line : lines) {
        if (ChordPro::looksLikeChordPro(line))
            return ImportFormat::ChordPro;
    }
    return ChordChart::looksLikeChart(lines) ? ImportFormat::ChordChart : ImportFormat::Lyrics;
}

} // namespace

SongImport importSong(QByteArrayView bytes, const QString &fileName,
                      std::optional<ImportFormat> format)
{
    SongImport result;
    if (!looksLikeText(bytes)) {
        result.error = QStringLiteral("the file is not text");
        return result;
    }
    const QString text = decodeImportText(bytes);
    const QStringList lines = splitImportLines(text);
    result.format = format.value_or(guessedFormat(lines));

    Song song;
    switch (result.format) {
    case ImportFormat::ChordPro: {
        ChordPro::Import import = ChordPro::read(lines);
        song = std::move(import.song);
        result.notes = std::move(import.notes);
        break;
    }
    case ImportFormat::ChordChart: {
        ChordChart::Chart chart = ChordChart::read(lines);
        song.title = std::move(chart.title);
        song.artist = std::move(chart.artist);
        song.lines = std::move(chart.lines);
        song.capo = chart.capo;
        // Chords named in German keep their names; the song knows how to
        // read them, and its key is named the same way.
        QStringList symbols;
        for (const LyricLine &line : std::as_const(song.lines)) {
            for (const Chord &chord : line.chords)
                symbols.append(chord.symbol);
        }
        song.notation = detectChordNotation(symbols);
        // The key is read again from its text in the detected notation, before the capo moves it;
        // if that gives no key, the first reading stays.
        if (song.notation != ChordNotation::English && chart.key)
            chart.key = MusicalKey::fromName(chordToEnglish(chart.keyText, song.notation))
                            .value_or(*chart.key);
        // Over a capo the chart shows the shapes played; the song keeps
        // the chords (and the key) that sound.
        song.key = chart.key && chart.capo ? transposeKey(*chart.key, chart.capo) : chart.key;
        // soundingChord takes the whole song, so capo, notation and key are set before this loop.
        // A G shape over capo 2 sounds as A.
        if (song.capo != 0) {
            for (LyricLine &line : song.lines) {
                for (Chord &chord : line.chords)
                    chord.symbol = soundingChord(chord.symbol, song);
            }
        }
        break;
    }
    // This reader takes the whole text, encoded again as UTF-8, instead of the split lines.
    case ImportFormat::Lyrics: {
        // The rules of the lyrics import, on the decoded text.
        const LyricsImport import = parseLyricsImport(fileName, text.toUtf8());
        if (import.tooLarge) {
            result.error = QStringLiteral("the song would be too large to open");
            result.tooLarge = true;
            return result;
        }
        applyLyricsImport(song, import);
        break;
    }
    }
    // An empty file name leaves the title empty, which is not an error.
    if (song.title.isEmpty())
        song.title = titleFromFileName(fileName);
    if (song.lines.isEmpty()) {
        result.error = QStringLiteral("no content found");
        return result;
    }
    QByteArray songText = songToJsonText(song);
    // The JSON is measured, not the input, since it can be the larger. Exactly 64 MiB still
    // passes, as it does in readWholeFile.
    if (songText.size() > maxInputFileBytes) {
        result.error = QStringLiteral("the song would be too large to open");
        result.tooLarge = true;
        return result;
    }
    result.songText = std::move(songText);
    result.song = std::move(song);
    return result;
}

QByteArray exportSong(const Song &song, ImportFormat format)
{
    switch (format) {
    case ImportFormat::ChordPro:
        return ChordPro::write(song);
    case ImportFormat::ChordChart:
        return ChordChart::write(song);
    // Leaves the switch for the return below, which also ends the function for a value outside the
    // enum.
    case ImportFormat::Lyrics:
        break;
    }
    return lyricsExportText(song);
}

} // namespace plimsy
