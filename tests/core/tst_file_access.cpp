/*
 * Checks file writing, bounded reading, file name making and path conversion against a real file
 * system. Most tests write through writeFileAtomically, where an empty result means success and
 * other text is the reason for failure, then read back with readWholeFile and often list the
 * folder to catch stray temporaries. Many tests share one temporary folder, m_dir, and files made
 * there by one test stay for the next. Tests that compare a whole listing therefore run first or
 * use a folder or disk of their own. Tests that need root or a mount skip themselves where they
 * cannot have it.
 */
#include "format/song_file.h"
#include "format/song_json_text.h"
#include "io/file_access.h"
#include "io/native_path.h"
#include "io/title_file_names.h"
#include "small_disk.h"
#include "text/message_text.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace plimsy;

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name without that ending, which then runs once per row. A failed
// check returns from its method at once, so steps after it do not run.
class TestFileAccess : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. Without a valid folder the paths built from m_dir
    // would mean nothing, so a failure here keeps the test from running.
    void init() { QVERIFY(m_dir.isValid()); }

    // Has to stay the first test that writes to m_dir: its listing expects song.plx and nothing
    // else, and later tests leave files there.
    void writeReplacesWholeContent()
    {
        const QString path = m_dir.filePath(QStringLiteral("song.plx"));
        QVERIFY(writeFileAtomically(path, "a much longer first content").isEmpty());
        // Shorter than the first content on purpose. Overwriting without truncating would leave
        // "shorth longer first content", which the comparison below would catch.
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
        // A regular file stands where the path needs a folder, so nothing can be created under it,
        // whoever runs the test. A missing folder would be a different failure.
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
        // The dot resolves to m_dir itself, which is sure to exist as a folder.
        QTest::newRow("folder") << "."
                                << "is a folder";
        QTest::newRow("too large") << "big.txt"
                                   << "too large";
    }
    void readErrors()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // 11 bytes against the limit of 10 passed to the read below: one byte over is the smallest
        // excess that must be refused. The file is written again for each row, though just the
        // last row reads it.
        QVERIFY(writeFileAtomically(m_dir.filePath(QStringLiteral("big.txt")), QByteArray(11, 'x'))
                    .isEmpty());
        const FileReadResult read = readWholeFile(m_dir.filePath(name), 10);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        // A failed read hands back no partial content, so a caller cannot take the first 10 bytes
        // of a larger file for the whole.
        QVERIFY(read.bytes.isEmpty());
    }

    // A file system that takes no more: the write fails with the system's
    // reason and the old file stays whole. RLIMIT_FSIZE makes the kernel
    // refuse the bytes past the limit (EFBIG), as a full disk would.
    // Replaced by a new file, or (another hard link) written in place: a
    // failed write leaves the old content either way.
    void failedWritesKeepTheOldFileAndSayWhy_data()
    {
        QTest::addColumn<bool>("hardLinked");
        QTest::newRow("replaced") << false;
        QTest::newRow("written in place") << true;
    }
    void failedWritesKeepTheOldFileAndSayWhy()
    {
        QFETCH(bool, hardLinked);
        // A new folder per row: the listing at the end must be exact, and link() would fail if
        // twin.plx were left from an earlier run.
        QTemporaryDir own;
        const QString path = own.filePath(QStringLiteral("song.plx"));
        QVERIFY(writeFileAtomically(path, "the old song").isEmpty());
        QStringList expectedFiles{"song.plx"};
        if (hardLinked) {
            QCOMPARE(
                ::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(own.filePath(QStringLiteral("twin.plx"))).constData()),
                0);
            expectedFiles.append(QStringLiteral("twin.plx"));
        }
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write call return EFBIG, which is the error under test.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit small = previous;
        // Only the soft limit is lowered. The hard limit stays, so an ordinary user can raise the
        // soft one again afterwards. The 12 bytes of the old song fit well below 1024, while the
        // 16 KiB written next do not.
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString error = writeFileAtomically(path, QByteArray(16 * 1024, 'x'));
        // The limit and the signal handler belong to the whole process, so both are put back
        // before any check on the result. A failing check would return first and leave later
        // tests, and the test log if it goes to a file, under the 1024-byte limit.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
        QCOMPARE(readWholeFile(path).bytes, QByteArray("the old song"));
        // Hidden files are listed too, because the temporaries have names that start with a dot.
        // The listing comes sorted by name, so song.plx stands before twin.plx as in the expected
        // list.
        QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden), expectedFiles);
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
        // Replacing a file needs room for both contents for a while: 20 KiB old and 60 KiB new
        // make 80 KiB. The first write must fit and this one must not, so the sizes here and the
        // size given to the disk depend on each other.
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
        // Asked after the refused write: the path still exists and is still no regular file, so
        // the pipe was not replaced.
        QVERIFY(!info.isFile() && info.exists());
        QVERIFY(readWholeFile(QStringLiteral("/dev/null"))
                    .error.contains(QStringLiteral("not a regular file")));

        const QString socketPath = m_dir.filePath(QStringLiteral("socket.plx"));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(socketPath);
        // sun_path is a short fixed array, and a temporary folder can have a longer path. The
        // strict comparison leaves at least one byte of the zeroed address as the terminator. If
        // the path does not fit, the socket part of the test is passed over.
        if (native.size() < qsizetype(sizeof address.sun_path)) {
            std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
            // Binding is what creates the socket file at that path; socket() alone makes nothing
            // in the file system.
            QCOMPARE(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            QVERIFY(writeFileAtomically(socketPath, "x").contains(QStringLiteral("not a regular")));
        }
        ::close(fd);
    }

    void linksAreFollowedAndOldLeftoversCleared()
    {
        const QString real = m_dir.filePath(QStringLiteral("real.plx"));
        const QString link = m_dir.filePath(QStringLiteral("link.plx"));
        QVERIFY(writeFileAtomically(real, "one").isEmpty());
        QVERIFY(QFile::link(real, link));
        // Writes killed before their rename leave these behind: one two
        // minutes ago, one just now (it may be another writer's, still busy),
        // and an old one a live writer still holds.
        const QString old = leftover(QStringLiteral(".real.plx.plimsy-killed.tmp"), 120);
        // The names carry real.plx, the target, although the write below goes to link.plx.
        // Clearing them thus shows that leftovers are looked for beside the file the link leads
        // to, under that file's name.
        const QString fresh = leftover(QStringLiteral(".real.plx.plimsy-busy.tmp"), 0);
        const QString held = leftover(QStringLiteral(".real.plx.plimsy-held.tmp"), 120);
        // A flock lock belongs to this opening of the file, so it also conflicts with another
        // opening in the same process. The descriptor must stay open until the write is done:
        // closing it drops the lock, and the file would then look just like the old leftover.
        const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY);
        QCOMPARE(::flock(holder, LOCK_EX), 0);
        QVERIFY(writeFileAtomically(link, "two").isEmpty());
        ::close(holder);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readWholeFile(real).bytes, QByteArray("two"));
        QVERIFY(!QFile::exists(old));
        QVERIFY(QFile::exists(fresh));
        QVERIFY(QFile::exists(held));
    }

    // The app's own files (recovery, settings) are never written through a
    // link: the link is replaced and whatever it pointed at stays as it was.
    void ownFilesReplaceLinks()
    {
        const QString victim = m_dir.filePath(QStringLiteral("victim.txt"));
        const QString own = m_dir.filePath(QStringLiteral("own.plx"));
        QVERIFY(writeFileAtomically(victim, "precious").isEmpty());
        QVERIFY(QFile::link(victim, own));
        // The counterpart of the link test above: the same kind of link is followed by
        // writeFileAtomically but replaced by this call. Both files are read afterwards, since a
        // write through the link would give "ours" under either name.
        QVERIFY(writeOwnFileAtomically(own, "ours").isEmpty());
        QVERIFY(!QFileInfo(own).isSymLink());
        QCOMPARE(readWholeFile(own).bytes, QByteArray("ours"));
        QCOMPARE(readWholeFile(victim).bytes, QByteArray("precious"));
        // A folder or a pipe in its place is refused, not replaced.
        const QString fifo = m_dir.filePath(QStringLiteral("own-pipe"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(writeOwnFileAtomically(fifo, "x").contains(QStringLiteral("not a regular file")));
    }

    // Replacing someone else's file (as root) keeps it theirs, with its
    // permissions.
    void replacingKeepsOwnerGroupAndMode()
    {
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        const QString path = m_dir.filePath(QStringLiteral("theirs.plx"));
        QVERIFY(writeFileAtomically(path, "their song").isEmpty());
        const QByteArray native = QFile::encodeName(path);
        // Any numeric ids will do; no such user or group has to exist. They differ from root's, so
        // a new file that merely kept its creator's ids would be noticed.
        QCOMPARE(::chown(native.constData(), 4321, 4322), 0);
        QCOMPARE(::chmod(native.constData(), 0640), 0);
        const ino_t before = inode(path);
        QVERIFY(writeFileAtomically(path, "transposed").isEmpty());
        struct stat status
        {
        };
        QCOMPARE(::stat(native.constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(4321));
        QCOMPARE(status.st_gid, gid_t(4322));
        // st_mode also holds the file type; the mask keeps the permission bits together with
        // setuid, setgid and sticky.
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        QVERIFY(status.st_ino != before); // replaced, not rewritten
        QCOMPARE(readWholeFile(path).bytes, QByteArray("transposed"));
    }

    // A file with another name (a hard link) is written in place, so both
    // names still show one file; the copy of the old content is gone after.
    void hardLinkedFilesAreWrittenInPlace()
    {
        QTemporaryDir own;
        const QString path = own.filePath(QStringLiteral("linked.plx"));
        const QString other = own.filePath(QStringLiteral("other-name.plx"));
        QVERIFY(writeFileAtomically(path, "a long old content to be cut short").isEmpty());
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()),
                 0);
        const ino_t before = inode(path);
        QVERIFY(writeFileAtomically(path, "new").isEmpty());
        // The same inode means the content was changed inside the existing file. A rename would
        // give path a new inode and leave the other name with the old content.
        QCOMPARE(inode(path), before);
        QCOMPARE(readWholeFile(other).bytes, QByteArray("new"));
        QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"linked.plx", "other-name.plx"}));
    }

    // Two writers at once: each succeeds, and the file is one of them whole.
    void concurrentWritersBothSucceed()
    {
        const QString path = m_dir.filePath(QStringLiteral("shared.plx"));
        // The two contents differ in letter and in length, so a mixture, or the tail of the longer
        // one behind the shorter, equals neither of them.
        const QByteArray first(8 * 1024, 'a');
        const QByteArray second(12 * 1024, 'b');
        int succeeded = 0;
        for (int pair = 0; pair < 40; ++pair) {
            QString errorA;
            QString errorB;
            // The threads just store their errors, each in its own string. The checks run on the
            // main thread after both joins, when nothing writes to the strings or the file any
            // more.
            std::thread a([&] { errorA = writeFileAtomically(path, first); });
            std::thread b([&] { errorB = writeFileAtomically(path, second); });
            a.join();
            b.join();
            QVERIFY2(errorA.isEmpty(), qPrintable(errorA));
            QVERIFY2(errorB.isEmpty(), qPrintable(errorB));
            succeeded += 2;
            const QByteArray now = readWholeFile(path).bytes;
            // Either writer may finish last, so both contents are right.
            QVERIFY(now == first || now == second);
        }
        QCOMPARE(succeeded, 80);
    }

    // Writers choosing free names in one folder at once never take the
    // same name, and never a file that was there.
    void freeNamesAreClaimedOnce()
    {
        QTemporaryDir own;
        QVERIFY(writeFileAtomically(own.filePath(QStringLiteral("Song.plx")), "mine").isEmpty());
        constexpr int writers = 4;
        constexpr int each = 25;
        // Given its full size before the threads start. Each thread then appends to the list at
        // its own index, so no lock is needed.
        QList<QStringList> written(writers);
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w) {
            // w is captured by value because the loop goes on changing it while the thread runs.
            threads.emplace_back([&, w] {
                for (int i = 0; i < each; ++i) {
                    // Each file gets a number of its own: writer 2 at step 7 writes 2007. With 25
                    // steps, fewer than 1000, the writers' ranges cannot meet, so the content
                    // tells later who wrote a file.
                    const FreeNameWrite result = writeUnderFreeName(
                        own.path(), QStringLiteral("Song"), QStringLiteral(".plx"),
                        QByteArray::number(w * 1000 + i));
                    if (result.error.isEmpty())
                        written[w].append(result.path);
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QSet<QString> paths;
        for (int w = 0; w < writers; ++w) {
            // Failed writes were not recorded, so one shows up here as a short list.
            QCOMPARE(written[w].size(), each);
            for (int i = 0; i < each; ++i) {
                QCOMPARE(readWholeFile(written[w][i]).bytes, QByteArray::number(w * 1000 + i));
                paths.insert(written[w][i]);
            }
        }
        // The set drops duplicates: 4 writers with 25 files each must give 100 different paths.
        // With the original Song.plx the folder then holds 101 files.
        QCOMPARE(paths.size(), writers * each);
        QCOMPARE(readWholeFile(own.filePath(QStringLiteral("Song.plx"))).bytes, QByteArray("mine"));
        QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden).size(), writers * each + 1);
    }

    // A name as long as the system takes still gets its temporary (whose
    // own name is cut, never the target's).
    void longestNamesAreWritten()
    {
        QTemporaryDir own;
        // 251 characters and the 4 of the extension make 255 bytes, the usual longest name on
        // Linux. Anything added to it for a temporary name would go over.
        const QString name = QString(251, u'x') + QStringLiteral(".plx");
        const QString path = own.filePath(name);
        QVERIFY2(writeFileAtomically(path, "one").isEmpty(), qPrintable(name));
        // The first write created the file; this one replaces it, so both cases meet the long
        // name.
        QVERIFY(writeFileAtomically(path, "two").isEmpty());
        QCOMPARE(readWholeFile(path).bytes, QByteArray("two"));
        // 84 three-byte characters: 252 bytes.
        const QString wide = QString(84, QChar(0x6B4C));
        // Counted in characters this name is short, but in bytes it is near the limit, so a
        // temporary name cut by characters would still be too long.
        QVERIFY(writeFileAtomically(own.filePath(wide), "three").isEmpty());
        QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // File names made from titles: cut to bytes at a whole character,
    // nothing invisible or bidi-reversing in them.
    void titlesMakeSafeFileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Danny Boy"
                               << "Danny Boy";
        QTest::newRow("slashes and controls") << "AC/DC\tLive"
                                              << "AC-DC-Live";
        QTest::newRow("bidi override") << QStringLiteral("evil\u202Efdp.plx") << "evilfdp.plx";
        QTest::newRow("zero-width space") << QStringLiteral("Zero\u200BWidth") << "ZeroWidth";
        // The zero-width non-joiner is invisible too, but it changes how Persian letters join, so
        // it belongs to the spelling and stays.
        QTest::newRow("joiner kept")
            << QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0645")
            << QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0645");
        // Nothing is left once the invisible characters are gone, so the fallback name passed by
        // the test is used.
        QTest::newRow("only invisible") << QStringLiteral("\u200B\u202E") << "Untitled";
        // Each character takes 3 bytes: 66 make 198, and a 67th would make 201, over the 200.
        QTest::newRow("CJK cut at 200 bytes")
            << QString(90, QChar(0x6B4C)) << QString(66, QChar(0x6B4C));
        // The 199 letters and the "e" would just fit in 200 bytes, but the accent that belongs to
        // the "e" takes 2 more. Cutting between them would change the letter, so both go.
        QTest::newRow("combining mark not split")
            << QString(199, u'a') + QStringLiteral("e\u0301xyz") << QString(199, u'a');
    }
    void titlesMakeSafeFileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        const QString made = fileNameForTitle(title, QStringLiteral("Untitled"));
        QCOMPARE(made, name);
        QVERIFY(made.toUtf8().size() <= maxFileNameBytes);
    }

    // In a folder anyone writes to (sticky, as /tmp), a link another user
    // put there is not followed; our own is.
    void linksOfOthersInSharedFoldersAreRefused()
    {
        if (::geteuid() != 0)
            QSKIP("giving a link to another user needs root");
        QTemporaryDir own;
        const QString shared = own.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString victim = own.filePath(QStringLiteral("victim.plx"));
        QVERIFY(writeFileAtomically(victim, "precious").isEmpty());
        const QByteArray link = QFile::encodeName(shared + QStringLiteral("/out.pdf"));
        QCOMPARE(::symlink(QFile::encodeName(victim).constData(), link.constData()), 0);
        // lchown changes the link itself. chown would follow it and give away victim.plx instead,
        // leaving the link as root's.
        QCOMPARE(::lchown(link.constData(), 4321, 4321), 0);
        const QString error = writeFileAtomically(shared + QStringLiteral("/out.pdf"), "pdf");
        QVERIFY2(error.contains(QStringLiteral("belongs to another user")), qPrintable(error));
        QCOMPARE(readWholeFile(victim).bytes, QByteArray("precious"));
        // The same link as ours is followed, and stays a link.
        QCOMPARE(::lchown(link.constData(), ::geteuid(), ::getegid()), 0);
        QVERIFY(writeFileAtomically(shared + QStringLiteral("/out.pdf"), "mine").isEmpty());
        // Read under the target's own name, which shows that the write went through the link.
        QCOMPARE(readWholeFile(victim).bytes, QByteArray("mine"));
        QVERIFY(QFileInfo(shared + QStringLiteral("/out.pdf")).isSymLink());
    }

    // Messages show what a name holds without obeying it.
    void messagesEscapeWhatTheyQuote_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("escape sequence") << QStringLiteral("a\x1b[31mred") << "a\\e[31mred";
        QTest::newRow("bidi override") << QStringLiteral("x\u202Eyz") << "x\\u202Eyz";
        QTest::newRow("zero-width space") << QStringLiteral("a\u200Bb") << "a\\u200Bb";
        // A line break becomes a plain space, not an escape, so the message stays on one line.
        QTest::newRow("line break") << QStringLiteral("two\nlines") << "two lines";
        // Tab has a short escape of its own; the bell is shown by its hexadecimal code.
        QTest::newRow("bell and tab") << QStringLiteral("\a\t") << "\\x07\\t";
        // Letters written from right to left, and a character that takes two UTF-16 units, are
        // ordinary text and must come through unchanged.
        QTest::newRow("scripts as they are")
            << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \U0001F3B8")
            << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \U0001F3B8");
    }
    void messagesEscapeWhatTheyQuote()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(escapedForMessage(text), shown);
    }

    void namesThatAreNotUtf8RoundTrip_data()
    {
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain UTF-8") << QByteArray("caf\xc3\xa9.plx") << QStringLiteral("café.plx");
        // Lone surrogates cannot be written as literals: built from units.
        const auto escaped = [](QString text, QList<char16_t> units) {
            // A byte that is not part of valid UTF-8 is held as one lone low surrogate, 0xDC00
            // plus the byte: 0xE9 becomes 0xDCE9. Valid text has no lone surrogates, so the way
            // back is unambiguous.
            for (const char16_t unit : units)
                text.append(QChar(unit));
            return text;
        };
        QTest::newRow("Latin-1 byte")
            << QByteArray("caf\xe9.plx") << escaped(QStringLiteral("caf"), {0xDCE9}) + ".plx";
        // 0xE3 starts a three-byte character whose last byte is missing. Each of the two bytes
        // present is kept as a unit of its own.
        QTest::newRow("cut-off sequence")
            << QByteArray("a\xe3\x81") << escaped(QStringLiteral("a"), {0xDCE3, 0xDC81});
        // This one is valid UTF-8 and becomes a surrogate pair. Its low half, 0xDFB8, is paired
        // and must not be taken for a kept byte on the way back.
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
        // Opened with the system call so that the raw bytes reach the kernel without passing
        // through the conversion under test.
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
        // Looked up again by the raw bytes: the size of 8 is that of "new song", where the first
        // content had 4. A write under a differently converted name would have left this file at
        // 4.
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
        // Must come before the next line, which dereferences the song.
        QVERIFY(loaded.song);
        QCOMPARE(*loaded.song, song);
        QCOMPARE(readWholeFile(path).bytes, songToJsonText(song));

        // Valid JSON, but an array: the refusal has to come from what the text holds, not from a
        // parse error.
        QVERIFY(writeFileAtomically(path, "[1,2]").isEmpty());
        const SongLoadResult refused = loadSongFile(path);
        QVERIFY(!refused.song);
        QVERIFY2(refused.error.contains(QStringLiteral("is not a song file")),
                 qPrintable(refused.error));
    }

private:
    // An empty file of the given name, last changed `secondsAgo`.
    QString leftover(const QString &name, int secondsAgo)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        // Closed before the times are set, so that nothing done by the open file can change them
        // afterwards.
        file.close();
        // The first entry is the access time and the second the modification time.
        const timespec times[2] = {{::time(nullptr) - secondsAgo, 0},
                                   {::time(nullptr) - secondsAgo, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        return path;
    }

    static ino_t inode(const QString &path)
    {
        // Starts zeroed, so a path that cannot be looked up gives 0. stat follows links, so a link
        // gives the inode of its target.
        struct stat status
        {
        };
        ::stat(QFile::encodeName(path).constData(), &status);
        return status.st_ino;
    }

    // Made with the test object and removed with its contents when that object goes.
    QTemporaryDir m_dir;
};

// Runs without a display, as nothing here needs a window. The include after it brings in the moc
// output, needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_file_access.moc"
