#include "lyrics_text.h"

#include <QStringDecoder>

namespace plimsy {

namespace {

// Unicode White_Space, plus U+FEFF, which older encoders used as a space.
bool isTrailingSpace(char16_t c)
{
    switch (c) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

QStringView withoutTrailingSpace(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isTrailingSpace(text[end - 1].unicode()))
        --end;
    return text.first(end);
}

} // namespace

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

LyricsImport parseLyricsImport(const QString &filePath, QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Lenient: each malformed sequence turns into U+FFFD instead of failing.
    // The BOM is already gone, so a second one stays as text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);

    LyricsImport import;
    import.title = lyricsTitleFromPath(filePath);
    for (QStringView piece : QStringView(text).split(u'\n')) {
        const QStringView line = withoutTrailingSpace(piece);
        if (!line.isEmpty())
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
