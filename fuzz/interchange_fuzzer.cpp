// libFuzzer target for the ChordPro and chord chart readers (the first byte
// picks which; the rest is the file). Beyond "no crash": every chord of an
// imported song stands on a character of its line, and once a song has been
// written and read again, writing and reading it once more changes nothing.
// For ChordPro the first round already gives the same song back. A longer
// input must not cost more per byte.
#include "interchange/song_import.h"
#include "size_growth.h"

#include <cstdint>
#include <cstdlib>

namespace {

void requireChordsOnCharacters(const plimsy::Song &song)
{
    for (const plimsy::LyricLine &line : song.lines) {
        for (const plimsy::Chord &chord : line.chords) {
            if (chord.charIndex < 0 || chord.charIndex >= line.lyrics.size())
                std::abort();
        }
    }
}

plimsy::Song roundTrip(const plimsy::Song &song, plimsy::ImportFormat format, const QString &name)
{
    const plimsy::SongImport again =
        plimsy::importSong(plimsy::exportSong(song, format), name, format);
    if (!again.song)
        std::abort(); // what we wrote must read
    return *again.song;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto format =
        data[0] % 2 ? plimsy::ImportFormat::ChordChart : plimsy::ImportFormat::ChordPro;
    const QString name = QStringLiteral("x.txt");
    const QByteArrayView input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const plimsy::SongImport import = plimsy::importSong(input, name, format);
    plimsy::fuzzing::requireLinearGrowth(
        input, [&name, format](QByteArrayView bytes) { plimsy::importSong(bytes, name, format); });
    if (!import.song)
        return 0;
    requireChordsOnCharacters(*import.song);
    const plimsy::Song second = roundTrip(*import.song, format, name);
    requireChordsOnCharacters(second);
    if (format == plimsy::ImportFormat::ChordPro && !(second == *import.song))
        std::abort();
    if (!(roundTrip(second, format, name) == second))
        std::abort();
    return 0;
}
