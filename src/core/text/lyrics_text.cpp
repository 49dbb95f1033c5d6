#include "lyrics_text.h"

#include "format/json_text_writer.h"
#include "format/song_json_text.h"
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
// The bytes a line takes in the song text, measured by the song text's own
// writer: its escaped text and the object around it (the same for every
// line without chords), with the comma between lines.
qint64 songTextBytes(const QString &lyrics)
{
    static const qint64 around = lineToJsonText(LyricLine()).size() - 2 + 1;
    JsonTextWriter writer(lyrics.size() + 8);
    writer.string(lyrics);
    return writer.take().size() + around;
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
    Song empty;
    empty.title = import.title;
    qint64 songBytes = songToJsonText(empty).size(); // the song around the lines
    for (QStringView piece : QStringView(text).split(u'\n')) {
        const QStringView line = withoutTrailingWhiteSpace(piece);
        if (line.isEmpty())
            continue;
        QString lyrics = line.toString();
        songBytes += songTextBytes(lyrics);
        if (songBytes > maxSongTextBytes) {
            import.tooLarge = true;
            import.lines.clear();
            break;
        }
        import.lines.append(std::move(lyrics));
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
