#pragma once

#include "platform/file_dialogs.h"

class QWidget;

namespace plimsy {

// The system's file dialogs (QFileDialog), parented to the main window.
class QtFileDialogs : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent) : m_parent(parent) {}

    std::optional<QString> openFile(const QList<FileTypeGroup> &types) override;
    QStringList openFiles(const QList<FileTypeGroup> &types) override;
    std::optional<QString> openFolder() override;
    std::optional<QString> saveFile(const FileTypeGroup &types,
                                    const QString &suggestedName) override;

private:
    QWidget *m_parent;
};

} // namespace plimsy
