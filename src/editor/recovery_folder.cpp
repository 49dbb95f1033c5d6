/*
 * Keeps unsaved songs as files that share an id with a lock file, and uses the kernel's lock to
 * tell whether the owner still runs. claimOrphans() gathers ids from the folder, and claimOrphan()
 * takes the lock of one before read() parses its song, so two instances do not end up with the
 * same work. The lock then travels inside the OrphanedSong; whoever calls removeFiles() should
 * still hold it.
 */
#include "recovery_folder.h"

#include "editor_log.h"
#include "format/song_format_error.h"
#include "format/song_json_text.h"
#include "io/file_access.h"
#include "io/native_path.h"

#include <algorithm>
#include <fcntl.h>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <sys/file.h>
#include <sys/stat.h>

namespace plimsy {

namespace {

const QByteArray header = QByteArrayLiteral("plimsy-recovery 1 ");
const QString songSuffix = QStringLiteral(".plxr");
const QString lockSuffix = QStringLiteral(".lock");

// Ids are made by us: letters and digits only, so a name found in the
// folder never reaches outside it.
bool isValidId(const QString &id)
{
    return !id.isEmpty() && id.size() <= 64 && std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
    });
}

} // namespace

RecoveryFolder::RecoveryFolder(QString path) : m_path(std::move(path)) {}

QString RecoveryFolder::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/plimsy-chord-maker/recovery");
}

QString RecoveryFolder::newId()
{
    // A 64-bit number takes at most 13 digits in base 36, written in lower case, so both halves
    // and the dash pass isValidId() well within its 64 characters.
    return QString::number(QRandomGenerator::global()->generate64(), 36) + u'-' +
           QString::number(QDateTime::currentSecsSinceEpoch(), 36);
}

QString RecoveryFolder::songFilePath(const QString &id) const
{
    return m_path + u'/' + id + songSuffix;
}

QString RecoveryFolder::lockFilePath(const QString &id) const
{
    return m_path + u'/' + id + lockSuffix;
}

std::unique_ptr<RecoveryLock> RecoveryFolder::tryLock(const QString &id) const
{
    if (!isValidId(id) || !QDir().mkpath(m_path))
        return nullptr;
    ::chmod(QFile::encodeName(m_path).constData(), 0700);
    // Never through a link: a lock file is ours alone.
    const int fd = ::open(nativeBytesFromPath(lockFilePath(id)).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0)
        return nullptr;
    struct stat status
    {
    };
    // O_NONBLOCK above keeps open() from waiting on a pipe of that name, and the S_ISREG test then
    // turns away what is not a regular file. LOCK_NB makes flock() fail at once when the lock is
    // held instead of waiting for its owner to exit. The lock belongs to this open descriptor, so
    // a second tryLock() of the same id fails within one process too.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<RecoveryLock>(fd);
}

QByteArray RecoveryFolder::recoveryText(const QByteArray &songText,
                                        const std::optional<QString> &filePath)
{
    // The file's name as the system's bytes, so any name comes back exactly.
    const QByteArray file =
        filePath ? nativeBytesFromPath(*filePath).toPercentEncoding("/") : QByteArrayLiteral("-");
    // For the path "/songs/my tune" the first line reads "plimsy-recovery 1 /songs/my%20tune".
    // Encoding also turns a line break in a name into %0A, so the first newline in the file ends
    // this line. A lone "-" stands for a song without a file.
    return header + file + '\n' + songText;
}

std::optional<OrphanedSong> RecoveryFolder::read(const QString &id) const
{
    const QString path = songFilePath(id);
    struct stat status
    {
    };
    // lstat() looks at the name itself, so a symbolic link is refused here. A missing file ends
    // here as well, without the warning that damaged content gets below.
    if (::lstat(nativeBytesFromPath(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const FileReadResult file = readWholeFile(path);
    const qsizetype newline = file.bytes.indexOf('\n');
    if (!file.ok() || !file.bytes.startsWith(header) || newline < 0) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] Unreadable recovery file" << path;
        return std::nullopt;
    }
    OrphanedSong orphan;
    orphan.id = id;
    const QByteArray file64 = file.bytes.mid(header.size(), newline - header.size());
    if (file64 != "-")
        orphan.filePath = pathFromNativeBytes(QByteArray::fromPercentEncoding(file64));
    try {
        orphan.song = songFromJsonText(file.bytes.mid(newline + 1));
    } catch (const SongFormatError &error) {
        qCWarning(lcChordEditor).noquote()
            << "[ChordEditor] Unreadable recovery file" << path << error.what();
        return std::nullopt;
    }
    // The file's modification time serves as the time of saving, brought to milliseconds: 5 s and
    // 250000000 ns give 5250.
    orphan.savedAt = QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 +
                                                    status.st_mtim.tv_nsec / 1000000);
    return orphan;
}

std::optional<OrphanedSong> RecoveryFolder::claimOrphan(const QString &id) const
{
    std::shared_ptr<RecoveryLock> lock = tryLock(id);
    if (!lock)
        return std::nullopt;
    std::optional<OrphanedSong> orphan = read(id);
    if (!orphan) {
        // Another instance restored it in the meantime, or it never had
        // work: only a lock file is left, ours to tidy.
        if (!QFileInfo::exists(songFilePath(id)))
            removeFiles(id);
        // A song file that exists but cannot be read stays in place; returning releases the lock,
        // so a later start can try it again.
        return std::nullopt;
    }
    // Copies of the orphan share this lock, and it is let go with the last of them.
    orphan->lock = std::move(lock);
    return orphan;
}

std::vector<OrphanedSong> RecoveryFolder::claimOrphans(const QString &ownId) const
{
    std::vector<OrphanedSong> orphans;
    const QDir folder(m_path);
    const QStringList names =
        folder.entryList({u'*' + songSuffix, u'*' + lockSuffix}, QDir::Files | QDir::Hidden);
    QStringList ids;
    for (const QString &name : names) {
        // A song file and its lock file give the same id (abc.plxr and abc.lock both give abc), so
        // the duplicate test below keeps each pair to one claim.
        const QString id = name.section(u'.', 0, 0);
        if (id != ownId && isValidId(id) && !ids.contains(id))
            ids.append(id);
    }
    for (const QString &id : std::as_const(ids)) {
        // An instance still running holds its lock, so its id yields nothing here and its work is
        // left out.
        if (auto orphan = claimOrphan(id))
            orphans.push_back(std::move(*orphan));
    }
    std::sort(orphans.begin(), orphans.end(),
              [](const OrphanedSong &a, const OrphanedSong &b) { return a.savedAt > b.savedAt; });
    return orphans;
}

void RecoveryFolder::remove(const OrphanedSong &orphan) const
{
    removeFiles(orphan.id);
}

void RecoveryFolder::removeFiles(const QString &id) const
{
    // The work first, then what the window said of itself (the file it had
    // open, a request to come forward), then its lock (still held by
    // whoever removes it).
    QFile::remove(songFilePath(id));
    QFile::remove(m_path + u'/' + id + QStringLiteral(".open"));
    QFile::remove(m_path + u'/' + id + QStringLiteral(".show"));
    QFile::remove(lockFilePath(id));
}

} // namespace plimsy
