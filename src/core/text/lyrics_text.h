#pragma once

#include "model/song.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace plimsy {

// The lyrics of a song as plain text: every line's lyrics joined with "\n",
// none after the last, UTF-8 without a byte order mark. Chords, column breaks,
// title and credits are not part of it.
QByteArray lyricsExportText(const Song &song);

// What a text file gives when imported: lines in file order and the title
// taken from the file name.
struct LyricsImport
{
    QString title;
    QStringList lines;
};

// Any bytes are accepted: a leading UTF-8 BOM is skipped, malformed UTF-8
// becomes U+FFFD, lines split at "\n" lose trailing white space (CR included)
// and empty ones are dropped. An empty `lines` means there was no content.
LyricsImport parseLyricsImport(const QString &filePath, QByteArrayView bytes);

// The file name after the last slash or backslash, with one lower-case ".txt"
// ending removed.
QString lyricsTitleFromPath(const QString &filePath);

// Sets the title and appends the imported lines (no chords) after those the
// song has.
void applyLyricsImport(Song &song, const LyricsImport &import);

} // namespace plimsy
