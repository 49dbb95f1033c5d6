#pragma once

#include "model/set_list.h"
#include "model/song.h"

#include <QList>
#include <QString>

namespace plimsy {

// What the set-list page says of one entry's song, as read: its title and
// own key and capo (the entry's, when it gives them, come first).
struct SetListSong
{
    QString title; // empty when the song could not be read
    std::optional<MusicalKey> key;
    int capo = 0;
    QString problem; // why it could not be read
};

// "3:40"; "1:02:05" past an hour.
QString setDurationText(int seconds);

// The set list for the floor, one page in large type, as a sheet: the
// set's name over its date and venue, each song numbered with its key,
// capo and time and the entry's note under it, the total time at the end.
// `songs` goes with the set's entries, one for one.
Song setListSheet(const SetList &set, const QList<SetListSong> &songs);

} // namespace plimsy
