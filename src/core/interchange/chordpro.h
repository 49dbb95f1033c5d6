#pragma once

#include "import_notes.h"
#include "model/song.h"

#include <QByteArray>
#include <QStringList>

namespace plimsy {

// ChordPro, the songbook format of many other apps: lyric lines with inline
// chords ("[G]Amazing [C]grace") and directives in braces ("{title: …}").
namespace ChordPro {

struct Import
{
    Song song;
    ImportNotes notes;
};

// The first song of the text. Inline chords land on the character after the
// bracket; sections and {chorus} become label lines ("Chorus", "Verse 2"),
// comments lines of their text, tab and grid blocks lines as they are;
// title, credits, tempo, columns and column breaks go to the song; what has
// no place in a song is counted in the notes. Blank lines between paragraphs
// stay, those before the first and after the last line go.
Import read(const QStringList &lines);

// The song as ChordPro text (UTF-8): title, credits, tempo, columns, a
// {column_break} before a flagged line, and every line with its chords in
// brackets (one at or past the end of its text after the text). Brackets,
// braces and backslashes of lyrics are escaped with a backslash, so reading
// the text back gives the same song.
QByteArray write(const Song &song);

// Whether a line is a ChordPro directive or holds an inline chord: what
// tells a ChordPro file from other text.
bool looksLikeChordPro(const QString &line);

} // namespace ChordPro

} // namespace plimsy
