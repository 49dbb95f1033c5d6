#pragma once

#include "import_notes.h"
#include "model/song.h"

#include <optional>
#include <QByteArrayView>
#include <QString>

namespace plimsy {

// Songs from other programs' files and from the clipboard: ChordPro, chord
// charts and plain lyrics, told apart by their content when not named.
enum class ImportFormat { ChordPro, ChordChart, Lyrics };

// "chordpro", "chart", "lyrics" (the tool's --from and --to words).
std::optional<ImportFormat> importFormatNamed(const QString &name);

struct SongImport
{
    std::optional<Song> song;
    QByteArray songText; // the song as its file would hold it (measured once)
    ImportFormat format = ImportFormat::Lyrics;
    ImportNotes notes;
    QString error;         // one sentence when `song` is empty
    bool tooLarge = false; // refused because the song could not be opened again
};

// Reads a whole file's bytes (or a pasted text's) as a song. The title comes
// from ChordPro's {title}, else from `fileName` without its extension. A
// text that is not text (NUL bytes), holds no line, or would make a song
// too large to open again is refused with the reason.
SongImport importSong(QByteArrayView bytes, const QString &fileName,
                      std::optional<ImportFormat> format = std::nullopt);

// The song in another program's format.
QByteArray exportSong(const Song &song, ImportFormat format);

} // namespace plimsy
