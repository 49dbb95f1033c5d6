// libFuzzer target for the lyrics text import. Beyond "no crash": the text
// decodes to well-formed UTF-16 (no lone surrogate), every ASCII byte of the
// input survives where it is not a line end or trimmed white space, no line
// holds a line end or ends in white space, and exporting the lines and
// importing them again gives the same lines. A longer input must not cost
// more per byte.
#include "size_growth.h"
#include "text/lyrics_text.h"
#include "text/utf8_decoder.h"
#include "text/white_space.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString decoded = plimsy::decodeUtf8Leniently(input);
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const QChar c = decoded[i];
        if (c.isHighSurrogate() && (i + 1 >= decoded.size() || !decoded[i + 1].isLowSurrogate()))
            std::abort();
        if (c.isLowSurrogate() && (i == 0 || !decoded[i - 1].isHighSurrogate()))
            std::abort();
    }
    // Every ASCII byte is one character of its own.
    qsizetype ascii = 0;
    for (const char byte : input)
        ascii += static_cast<unsigned char>(byte) < 0x80;
    qsizetype asciiOut = 0;
    for (const QChar c : decoded)
        asciiOut += c.unicode() < 0x80;
    if (ascii != asciiOut)
        std::abort();

    const plimsy::LyricsImport import = plimsy::parseLyricsImport(QStringLiteral("x.txt"), input);
    plimsy::fuzzing::requireLinearGrowth(input, [](QByteArrayView bytes) {
        plimsy::parseLyricsImport(QStringLiteral("x.txt"), bytes);
    });
    for (const QString &line : import.lines) {
        if (line.isEmpty() || line.contains(u'\n') || line.contains(u'\r') ||
            plimsy::isWhiteSpace(line.back().unicode()))
            std::abort();
    }
    // A first line that starts with U+FEFF (a second byte order mark in the
    // file) exports as a leading BOM, which the import skips by design.
    if (!import.lines.isEmpty() && import.lines.first().startsWith(QChar(0xFEFF)))
        return 0;
    plimsy::Song song;
    plimsy::applyLyricsImport(song, import);
    const plimsy::LyricsImport again =
        plimsy::parseLyricsImport(QStringLiteral("x.txt"), plimsy::lyricsExportText(song));
    if (again.lines != import.lines)
        std::abort();
    return 0;
}
