#include "qt_file_dialogs.h"

#include <QFileDialog>

namespace plimsy {

std::optional<QString> QtFileDialogs::openFile(const FileTypeGroup &types)
{
    const QString path =
        QFileDialog::getOpenFileName(m_parent, QString(), QString(), types.dialogFilter());
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtFileDialogs::saveFile(const FileTypeGroup &types,
                                               const QString &suggestedName)
{
    const QString path =
        QFileDialog::getSaveFileName(m_parent, QString(), suggestedName, types.dialogFilter());
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace plimsy
