// libFuzzer target for the song reader. Beyond "no crash", it checks the
// round trip that undo and saving rely on: whatever the reader accepts must
// write a text that reads back to the same song and writes the same bytes;
// and a longer input must not cost more per byte.
#include "format/song_format_error.h"
#include "format/song_json_text.h"
#include "size_growth.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const plimsy::Song song = plimsy::songFromJsonText(input);
        const QByteArray text = plimsy::songToJsonText(song);
        const plimsy::Song reread = plimsy::songFromJsonText(text);
        if (!(reread == song))
            std::abort();
        if (plimsy::songToJsonText(reread) != text)
            std::abort();
    } catch (const plimsy::SongFormatError &) {
    }
    plimsy::fuzzing::requireLinearGrowth(input, [](QByteArrayView bytes) {
        try {
            plimsy::songFromJsonText(bytes);
        } catch (const plimsy::SongFormatError &) {
        }
    });
    return 0;
}
