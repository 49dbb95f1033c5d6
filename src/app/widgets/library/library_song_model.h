#pragma once

#include <QStandardItemModel>

namespace plimsy {

// The library's list of songs: each row knows its song's file, and rows
// dragged out of the list carry those files (as a file manager's would),
// so a set list, or any other program, takes them.
class LibrarySongModel : public QStandardItemModel
{
    Q_OBJECT

public:
    static constexpr int PathRole = Qt::UserRole + 1;

    using QStandardItemModel::QStandardItemModel;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
};

} // namespace plimsy
