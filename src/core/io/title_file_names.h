#pragma once

#include <QByteArrayView>
#include <QString>

namespace plimsy {

// A file name made from a song's title: characters no file system takes
// ("/", "\\", ":", "*", "?", "\"", "<", ">", "|", controls) become "-",
// invisible format characters (bidi overrides, zero-width spaces) are left
// out, spaces and dots are trimmed at both ends, and the name is cut at a
// whole character to `maxFileNameBytes` bytes of UTF-8, leaving room for
// " (2)" and an extension within the system's 255; a title that leaves
// nothing gives `fallback`.
QString fileNameForTitle(const QString &title, const QString &fallback);

constexpr qsizetype maxFileNameBytes = 200;

// Where a batch wrote one file, or why it could not.
struct FreeNameWrite
{
    QString path;
    QString error;
};

// Writes `bytes` to `name` + `extension` in `folder` if no file has that
// name, else to "name (2)", "name (3)", ...: each name is claimed in one
// step, so another writer choosing names in the same folder at the same
// time never lands on the same one, and an existing file is never replaced.
FreeNameWrite writeUnderFreeName(const QString &folder, const QString &name,
                                 const QString &extension, QByteArrayView bytes);

} // namespace plimsy
