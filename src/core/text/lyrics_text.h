#pragma once

#include "io/file_access.h"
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
    // The lines would make a song text larger than the limit given: reading
    // stopped there (a huge text of short lines must not fill the memory with
    // a song that could never be opened again).
    bool tooLarge = false;
};

// Any bytes are accepted: a leading UTF-8 BOM is skipped, malformed UTF-8
// becomes U+FFFD (one per maximal subpart, also at the very end), lines split
// at "\r\n", "\n" or a lone "\r" lose trailing white space and empty ones are
// dropped. An empty `lines` means there was no content.
LyricsImport parseLyricsImport(const QString &filePath, QByteArrayView bytes,
                               qint64 maxSongTextBytes = maxInputFileBytes);

// The file name after the last slash or backslash, with one lower-case ".txt"
// ending removed.
QString lyricsTitleFromPath(const QString &filePath);

// Sets the title and appends the imported lines (no chords) after those the
// song has.
void applyLyricsImport(Song &song, const LyricsImport &import);

} // namespace plimsy
