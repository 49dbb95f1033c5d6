#include "lyrics_text.h"

#include "utf8_decoder.h"
#include "white_space.h"

namespace plimsy {

QByteArray lyricsExportText(const Song &song)
{
    QByteArray text;
    for (qsizetype i = 0; i < song.lines.size(); ++i) {
        if (i > 0)
            text.append('\n');
        text.append(song.lines[i].lyrics.toUtf8());
    }
    return text;
}

QString lyricsTitleFromPath(const QString &filePath)
{
    const qsizetype lastSeparator =
        std::max(filePath.lastIndexOf(u'/'), filePath.lastIndexOf(u'\\'));
    QString name = filePath.mid(lastSeparator + 1);
    if (name.endsWith(u".txt", Qt::CaseSensitive))
        name.chop(4);
    return name;
}

namespace {
// At least the bytes a line takes in the song text: its UTF-8, an escape for
// each character JSON escapes, and the object around it.
qint64 songTextBytesAtLeast(QStringView line)
{
    qint64 bytes = 48; // {"lyrics":"","chords":[],"isColumnBreak":false},
    for (const QChar c : line) {
        const char16_t unit = c.unicode();
        if (unit < 0x20)
            bytes += 6; // a backslash, "u" and four hex digits
        else if (unit == u'"' || unit == u'\\')
            bytes += 2;
        else if (unit < 0x80)
            bytes += 1;
        else if (unit < 0x800 || QChar::isLowSurrogate(unit))
            bytes += 2; // a pair's two units take four bytes in all
        else
            bytes += 3;
    }
    return bytes;
}
} // namespace

LyricsImport parseLyricsImport(const QString &filePath, QByteArrayView bytes,
                               qint64 maxSongTextBytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Lenient: each malformed sequence turns into U+FFFD instead of failing,
    // and one cut off at the end too. The BOM is already gone, so a second
    // one stays as text.
    QString text = decodeUtf8Leniently(bytes);
    // Windows, Unix and old Mac line ends alike.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');

    LyricsImport import;
    import.title = lyricsTitleFromPath(filePath);
    qint64 songBytes = 200; // the song object around the lines
    for (QStringView piece : QStringView(text).split(u'\n')) {
        const QStringView line = withoutTrailingWhiteSpace(piece);
        if (line.isEmpty())
            continue;
        songBytes += songTextBytesAtLeast(line);
        if (songBytes > maxSongTextBytes) {
            import.tooLarge = true;
            import.lines.clear();
            break;
        }
        import.lines.append(line.toString());
    }
    return import;
}

void applyLyricsImport(Song &song, const LyricsImport &import)
{
    song.title = import.title;
    song.lines.reserve(song.lines.size() + import.lines.size());
    for (const QString &lyrics : import.lines)
        song.lines.append(LyricLine(lyrics));
}

} // namespace plimsy
