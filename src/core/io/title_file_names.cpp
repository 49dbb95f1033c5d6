#include "title_file_names.h"

#include <QDir>
#include <QFileInfo>

namespace plimsy {

QString fileNameForTitle(const QString &title, const QString &fallback)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        const bool refused =
            c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
        name.append(refused ? QChar(u'-') : c);
    }
    // Dots and spaces at the ends make hidden or awkward names.
    while (!name.isEmpty() && (name.front() == u'.' || name.front().isSpace()))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
    if (name.size() > 100) {
        name.truncate(100);
        if (name.back().isHighSurrogate())
            name.chop(1);
        name = name.trimmed();
    }
    return name.isEmpty() ? fallback : name;
}

QString freeFilePath(const QString &folder, const QString &name, const QString &extension)
{
    const QDir dir(folder);
    QString path = dir.filePath(name + extension);
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(name).arg(n).arg(extension));
    return path;
}

} // namespace plimsy
