#pragma once

#include "file_type_group.h"

#include <optional>

namespace plimsy {

// The system's open and save dialogs. Each answers the chosen path, or
// nothing when the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> openFile(const FileTypeGroup &types) = 0;
    virtual std::optional<QString> saveFile(const FileTypeGroup &types,
                                            const QString &suggestedName) = 0;
};

} // namespace plimsy
