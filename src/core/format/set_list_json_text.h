#pragma once

#include "model/set_list.h"

#include <QByteArray>
#include <QByteArrayView>

namespace plimsy {

// The one canonical text of a set file (.plxset), as exact as a song
// file's: {"name", "date", "venue", "entries": [{"path", "key", "capo",
// "note", "duration"}]}, compact, keys in that order, every key but
// "entries" and "path" written only when set.
QByteArray setListToJsonText(const SetList &set);

// Parses a set file's text. Throws SongFormatError naming the place for
// invalid UTF-8 or JSON, a missing "entries" or "path", a key given twice,
// a value of the wrong type, a key that is no key, a capo past 11, a date
// that is not YYYY-MM-DD, a duration past a day, or more entries than a set
// holds. Unknown keys are ignored.
SetList setListFromJsonText(QByteArrayView text);

} // namespace plimsy
