#pragma once

#include "file_type_group.h"

#include <optional>
#include <QStringList>

namespace plimsy {

// The system's open and save dialogs. Each answers the chosen path, or
// nothing when the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // The first group is the dialog's filter at first; the others can be
    // chosen.
    virtual std::optional<QString> openFile(const QList<FileTypeGroup> &types) = 0;
    // Several files at once, in the order chosen (none when cancelled).
    virtual QStringList openFiles(const QList<FileTypeGroup> &types) = 0;
    // A folder (none when cancelled).
    virtual std::optional<QString> openFolder() = 0;
    virtual std::optional<QString> saveFile(const FileTypeGroup &types,
                                            const QString &suggestedName) = 0;
};

} // namespace plimsy
