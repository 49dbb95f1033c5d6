#include "library_song_model.h"

#include <QMimeData>
#include <QUrl>

namespace plimsy {

QStringList LibrarySongModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData *LibrarySongModel::mimeData(const QModelIndexList &indexes) const
{
    // One file a row, in the list's order, though every cell of the row is
    // in `indexes`.
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    QList<QUrl> urls;
    for (const int row : rows)
        urls.append(QUrl::fromLocalFile(index(row, 0).data(PathRole).toString()));
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace plimsy
