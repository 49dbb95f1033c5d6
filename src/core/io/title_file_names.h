#pragma once

#include <QString>

namespace plimsy {

// A file name made from a song's title: characters no file system takes
// ("/", "\\", ":", "*", "?", "\"", "<", ">", "|", controls) become "-",
// spaces and dots are trimmed at both ends, at most 100 characters; a
// title that leaves nothing gives `fallback`.
QString fileNameForTitle(const QString &title, const QString &fallback);

// `name` + `extension` in `folder` where no file has that name yet, else
// "name (2)", "name (3)", ...: an existing file is never chosen.
QString freeFilePath(const QString &folder, const QString &name, const QString &extension);

} // namespace plimsy
