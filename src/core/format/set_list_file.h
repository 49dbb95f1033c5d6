#pragma once

#include "model/set_list.h"

#include <optional>
#include <QString>

namespace plimsy {

struct SetListLoadResult
{
    std::optional<SetList> set;
    QString error; // one sentence when `set` is empty
};

// Reads and checks a set file: the whole set or the reason it was refused.
SetListLoadResult loadSetListFile(const QString &path);

// Writes the canonical set text atomically; an empty text on success, else
// the reason.
QString saveSetListFile(const QString &path, const SetList &set);

// Where an entry's song is: its path as written, from the set file's
// folder when it is relative.
QString setEntryFilePath(const QString &setFilePath, const QString &entryPath);
// How a set saved at `setFilePath` names `songFilePath`: relative to the
// set's folder when the song lies in it or below it, else absolute.
QString setEntryPathFor(const QString &setFilePath, const QString &songFilePath);

} // namespace plimsy
