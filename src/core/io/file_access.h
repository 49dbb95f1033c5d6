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

// Reads a regular file; a pipe, a device or a socket is refused before
// anything is read (reading one could block for ever).
FileReadResult readWholeFile(const QString &path, qint64 maxBytes = maxInputFileBytes);

// Replaces the file in one step: a complete new file or, on any failure, the
// old one untouched. Every byte is checked written and flushed before the
// new file takes the old one's place; the reason given is the system's ("No
// space left on device"). A target that is not a regular file is refused; a
// link is followed and stays a link. The new file keeps the old one's owner,
// group and permissions; a file with other hard links, or one whose owner we
// could not give back (not root), is written in place instead, with a copy
// of its old content beside it until the new content is on the disk. The
// temporary file is named ".NAME.plimsy-*.tmp" beside the target; one left by
// a killed write is removed by a later write once it is a minute old and no
// writer holds it. Returns an empty text on success, else one sentence naming
// the file and the reason; `reason`, when given, receives the reason alone
// (for a message that names the file otherwise).
QString writeFileAtomically(const QString &path, QByteArrayView bytes, QString *reason = nullptr);

// The same for a file the app makes for itself (recovery files and the
// like): a link at the path is replaced, never written through, and the new
// file is simply ours, readable by its user alone.
QString writeOwnFileAtomically(const QString &path, QByteArrayView bytes,
                               QString *reason = nullptr);

// Outcome of writing a file that must be new: `nameTaken` when another
// file had the name first (nothing was written), else `error` as above.
struct NewFileResult
{
    QString error;
    bool nameTaken = false;

    bool ok() const { return error.isEmpty() && !nameTaken; }
};

// Writes a file under a name nobody has, never over anything there: the
// whole file appears under the name in one step, or nothing does. Two
// writers racing for one name cannot both have it.
NewFileResult writeNewFileAtomically(const QString &path, QByteArrayView bytes);

// The copy of its old content that a write in place keeps beside a file
// until the new content is whole: still there only when such a write was
// cut off (a kill, a crash), also when it was kept for another name of the
// same file in that folder (a hard link). The newest such copy, or an empty text.
QString keptCopyOf(const QString &path);

} // namespace plimsy
