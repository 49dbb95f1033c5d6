/*
 * Runs Qt's file dialogs and hands back what the user picked. Qt answers Cancel with an empty
 * string, which becomes an empty optional here; openFiles() passes on Qt's list, which is empty on
 * Cancel.
 */
#include "qt_file_dialogs.h"

#include <QFileDialog>

namespace plimsy {

std::optional<QString> QtFileDialogs::openFile(const QList<FileTypeGroup> &types)
{
    // Each group becomes one entry of the dialog's type list; Qt expects the entries in one
    // string, parted by ";;".
    QStringList filters;
    for (const FileTypeGroup &group : types)
        filters.append(group.dialogFilter());
    const QString path = QFileDialog::getOpenFileName(m_parent, QString(), QString(),
                                                      filters.join(QStringLiteral(";;")));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

QStringList QtFileDialogs::openFiles(const QList<FileTypeGroup> &types)
{
    QStringList filters;
    for (const FileTypeGroup &group : types)
        filters.append(group.dialogFilter());
    return QFileDialog::getOpenFileNames(m_parent, QString(), QString(),
                                         filters.join(QStringLiteral(";;")));
}

std::optional<QString> QtFileDialogs::openFolder()
{
    const QString path = QFileDialog::getExistingDirectory(m_parent);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtFileDialogs::saveFile(const FileTypeGroup &types,
                                               const QString &suggestedName)
{
    // The suggested name goes in as the starting path, so the dialog opens with it filled in.
    const QString path =
        QFileDialog::getSaveFileName(m_parent, QString(), suggestedName, types.dialogFilter());
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace plimsy
