#pragma once

#include "model/set_list.h"
#include "songbook_builder.h"

#include <optional>
#include <QList>
#include <QPair>
#include <QString>

namespace plimsy {

// A set's songs, read and played as its entries say.
struct SetSongs
{
    QList<SongbookSong> songs; // in the set's order
    // Entries whose song could not be read, each with its reason.
    QList<QPair<QString, QString>> problems;
    // Entries read, but not played quite as asked (a key asked of a song
    // with no chords to find its own key from).
    QList<QPair<QString, QString>> notes;
};

// The entry's key and capo applied to its song (the song's own file is
// never touched): the chords moved to start on the entry key's tonic, the
// song keeping its mode, and the capo put on. Answers why the key could not be
// applied, if it could not.
std::optional<QString> playAsEntry(Song &song, const SetEntry &entry);

// Why an entry cannot name a song, before it is read: only the names songs
// have (.plx, .cho, .chordpro, .txt and the like) are opened, so a set from
// elsewhere cannot have any other file read into a list or a book.
std::optional<QString> setEntryRefusal(const QString &path);

// Every entry's song read as Open reads it (song files, ChordPro files,
// charts), the entry's path taken from the set file's folder.
SetSongs readSetSongs(const SetList &set, const QString &setFilePath);

// A set's book as the app and the tool make it: its songs in the set's
// order, its title page named after the set (or its file, for a set with
// no name) with the set's date and venue. `setFilePath` is empty for a set
// not saved yet.
void setBookOptions(SongbookOptions &options, const SetList &set, const QString &setFilePath);

} // namespace plimsy
