#include "format/song_file.h"
#include "format/song_json_text.h"
#include "io/file_access.h"
#include "io/native_path.h"
#include "small_disk.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace plimsy;

class TestFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void writeReplacesWholeContent()
    {
        const QString path = m_dir.filePath(QStringLiteral("song.plx"));
        QVERIFY(writeFileAtomically(path, "a much longer first content").isEmpty());
        QVERIFY(writeFileAtomically(path, "short").isEmpty());
        const FileReadResult read = readWholeFile(path);
        QVERIFY(read.ok());
        QCOMPARE(read.bytes, QByteArray("short"));
        // No temporary files are left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"song.plx"});
    }

    void failedWriteLeavesNothingBehind()
    {
        const QString blocker = m_dir.filePath(QStringLiteral("plain-file"));
        QVERIFY(writeFileAtomically(blocker, "keep").isEmpty());
        const QString error = writeFileAtomically(blocker + QStringLiteral("/child.plx"), "x");
        QVERIFY(error.contains(QStringLiteral("cannot write")));
        // Writing over a folder fails and leaves it a folder.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(!writeFileAtomically(m_dir.filePath(QStringLiteral("folder")), "x").isEmpty());
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("folder"))).isDir());
        QCOMPARE(readWholeFile(blocker).bytes, QByteArray("keep"));
    }

    void readErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.plx"
                                 << "No such file";
        QTest::newRow("folder") << "."
                                << "is a folder";
        QTest::newRow("too large") << "big.txt"
                                   << "too large";
    }
    void readErrors()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(writeFileAtomically(m_dir.filePath(QStringLiteral("big.txt")), QByteArray(11, 'x'))
                    .isEmpty());
        const FileReadResult read = readWholeFile(m_dir.filePath(name), 10);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        QVERIFY(read.bytes.isEmpty());
    }

    // A file system that takes no more: the write fails with the system's
    // reason and the old file stays whole. RLIMIT_FSIZE makes the kernel
    // refuse the bytes past the limit (EFBIG), as a full disk would.
    void failedWritesKeepTheOldFileAndSayWhy()
    {
        QTemporaryDir own;
        const QString path = own.filePath(QStringLiteral("song.plx"));
        QVERIFY(writeFileAtomically(path, "the old song").isEmpty());
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit small = previous;
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString error = writeFileAtomically(path, QByteArray(16 * 1024, 'x'));
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
        QCOMPARE(readWholeFile(path).bytes, QByteArray("the old song"));
        QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"song.plx"});
    }

    // The same on a real full disk: a small tmpfs, mounted only where the
    // test may (as root, outside a locked-down container).
    void fullDiskKeepsTheOldFile()
    {
        const SmallDisk disk(m_dir.filePath(QStringLiteral("small-disk")), 64);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.reason()));
        const QString path = disk.filePath(QStringLiteral("song.plx"));
        QVERIFY(writeFileAtomically(path, QByteArray(20 * 1024, 'o')).isEmpty());
        const QString error = writeFileAtomically(path, QByteArray(60 * 1024, 'n'));
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(error));
        QCOMPARE(readWholeFile(path).bytes, QByteArray(20 * 1024, 'o'));
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"song.plx"});
    }

    // Pipes, devices and sockets are neither read (a pipe with no writer
    // would block for ever) nor replaced by a regular file.
    void specialFilesAreRefused()
    {
        const QString fifo = m_dir.filePath(QStringLiteral("pipe.plx"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(readWholeFile(fifo).error.contains(QStringLiteral("not a regular file")));
        QVERIFY(writeFileAtomically(fifo, "x").contains(QStringLiteral("not a regular file")));
        QFileInfo info(fifo);
        QVERIFY(!info.isFile() && info.exists());
        QVERIFY(readWholeFile(QStringLiteral("/dev/null"))
                    .error.contains(QStringLiteral("not a regular file")));

        const QString socketPath = m_dir.filePath(QStringLiteral("socket.plx"));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(socketPath);
        if (native.size() < qsizetype(sizeof address.sun_path)) {
            std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
            QCOMPARE(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            QVERIFY(writeFileAtomically(socketPath, "x").contains(QStringLiteral("not a regular")));
        }
        ::close(fd);
    }

    void linksAreFollowedAndLeftoversCleared()
    {
        const QString real = m_dir.filePath(QStringLiteral("real.plx"));
        const QString link = m_dir.filePath(QStringLiteral("link.plx"));
        QVERIFY(writeFileAtomically(real, "one").isEmpty());
        QVERIFY(QFile::link(real, link));
        // A write killed before its rename leaves this behind.
        QFile leftover(m_dir.filePath(QStringLiteral(".real.plx.plimsy-killed.tmp")));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        QVERIFY(writeFileAtomically(link, "two").isEmpty());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readWholeFile(real).bytes, QByteArray("two"));
        QVERIFY(!leftover.exists());
    }

    void namesThatAreNotUtf8RoundTrip_data()
    {
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain UTF-8") << QByteArray("caf\xc3\xa9.plx") << QStringLiteral("café.plx");
        // Lone surrogates cannot be written as literals: built from units.
        const auto escaped = [](QString text, QList<char16_t> units) {
            for (const char16_t unit : units)
                text.append(QChar(unit));
            return text;
        };
        QTest::newRow("Latin-1 byte")
            << QByteArray("caf\xe9.plx") << escaped(QStringLiteral("caf"), {0xDCE9}) + ".plx";
        QTest::newRow("cut-off sequence")
            << QByteArray("a\xe3\x81") << escaped(QStringLiteral("a"), {0xDCE3, 0xDC81});
        QTest::newRow("emoji") << QByteArray("\xf0\x9f\x8e\xb8") << QStringLiteral("\U0001F3B8");
    }
    void namesThatAreNotUtf8RoundTrip()
    {
        QFETCH(QByteArray, native);
        QFETCH(QString, path);
        QCOMPARE(pathFromNativeBytes(native), path);
        QCOMPARE(nativeBytesFromPath(path), native);

        // Such a file is read and written under its very name.
        const QByteArray full = QFile::encodeName(m_dir.path()) + "/" + native;
        const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "song", 4), ssize_t(4));
        ::close(fd);
        const QString name = pathFromNativeBytes(full);
        QCOMPARE(readWholeFile(name).bytes, QByteArray("song"));
        QVERIFY(writeFileAtomically(name, "new song").isEmpty());
        struct stat status
        {
        };
        QCOMPARE(::stat(full.constData(), &status), 0);
        QCOMPARE(qint64(status.st_size), qint64(8));
        ::unlink(full.constData());
    }

    void songFileRoundTripAndRefusal()
    {
        Song song;
        song.title = QStringLiteral("Round trip");
        song.lines.append(LyricLine(QStringLiteral("la la"), {{"Am", 3}}));
        const QString path = m_dir.filePath(QStringLiteral("round.plx"));
        QVERIFY(saveSongFile(path, song).isEmpty());
        const SongLoadResult loaded = loadSongFile(path);
        QVERIFY(loaded.song);
        QCOMPARE(*loaded.song, song);
        QCOMPARE(readWholeFile(path).bytes, songToJsonText(song));

        QVERIFY(writeFileAtomically(path, "[1,2]").isEmpty());
        const SongLoadResult refused = loadSongFile(path);
        QVERIFY(!refused.song);
        QVERIFY2(refused.error.contains(QStringLiteral("is not a song file")),
                 qPrintable(refused.error));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_file_access.moc"
