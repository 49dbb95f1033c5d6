#include "file_access.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace plimsy {

FileReadResult readWholeFile(const QString &path, qint64 maxBytes)
{
    FileReadResult result;
    const QFileInfo info(path);
    if (info.isDir()) {
        result.error = QStringLiteral("'%1' is a folder, not a file").arg(path);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot read '%1': %2").arg(path, file.errorString());
        return result;
    }
    // Read one byte past the limit so that a file growing meanwhile is caught too.
    result.bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("cannot read '%1': %2").arg(path, file.errorString());
        result.bytes.clear();
    } else if (result.bytes.size() > maxBytes) {
        result.error = QStringLiteral("'%1' is too large (more than %2 MiB)")
                           .arg(path)
                           .arg(maxBytes / (1024 * 1024));
        result.bytes.clear();
    }
    return result;
}

QString writeFileAtomically(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write '%1': %2").arg(path, file.errorString());
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("cannot write '%1': %2").arg(path, reason);
    }
    if (!file.commit())
        return QStringLiteral("cannot write '%1': %2").arg(path, file.errorString());
    return {};
}

} // namespace plimsy
