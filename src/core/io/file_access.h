#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace plimsy {

// Outcome of a file operation: `error` is empty on success, otherwise one
// sentence naming the file and the reason.
struct FileReadResult
{
    QByteArray bytes;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Song and lyrics files are small; anything larger than this is refused
// instead of being pulled into memory.
constexpr qint64 maxInputFileBytes = 64 * 1024 * 1024;

FileReadResult readWholeFile(const QString &path, qint64 maxBytes = maxInputFileBytes);

// Replaces the file in one step: a complete new file or, on any failure, the
// old one untouched. Returns an empty text on success, else the reason.
QString writeFileAtomically(const QString &path, QByteArrayView bytes);

} // namespace plimsy
