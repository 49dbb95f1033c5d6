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

// The first song of the text ({new_song} opening the file included). Inline
// chords land on the character after the bracket, [*words] are annotations;
// start_of_*/end_of_* make sections (custom names their label), {chorus} a
// recall, the comment family comment lines, {new_page} a page break, tab and
// grid blocks sections of lines as they are; title, credits, artist and the
// other metadata, tempo, key, capo, columns and column breaks go to the song.
// Over {capo: N} the file's chords (and key) are the shapes played: the song
// keeps them sounding, N semitones up. What has no place in a song is
// counted in the notes. Blank lines between paragraphs stay, those before
// the first and after the last line go.
Import read(const QStringList &lines);

// The song as ChordPro text (UTF-8): title, credits, metadata, tempo, key
// and capo (chords and key as the shapes over it), columns, sections, page
// and column breaks, comments and recalls as directives, and every line with
// its chords and annotations in brackets (one at or past the end of its text
// after the text). Brackets, braces and backslashes of lyrics are escaped
// with a backslash, so reading the text back gives the same song.
QByteArray write(const Song &song);

// Whether a line is a ChordPro directive or holds an inline chord: what
// tells a ChordPro file from other text.
bool looksLikeChordPro(const QString &line);

} // namespace ChordPro

} // namespace plimsy
