/*
 * Runs the command-line program as a separate process and checks what a user or script would see:
 * exit status, standard output, the error text and the bytes of the files left behind. A test
 * writes small inputs into one temporary folder, calls run() with that folder as working
 * directory, and compares the returned Run with exact text. PDFs are judged from outside, by
 * reading them back with pdftotext, pdffonts, pdfinfo and qpdf. The folder lives as long as the
 * test object, so files written by initTestCase() or by an earlier test are still there for later
 * ones. Across the tests, exit status 0 means done, 1 an input or output that failed, and 2 a
 * wrong command line or a batch, book or set written with some of its files left out.
 */
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This is the exact text the tool writes for this song, down to key order and "14.0", so tests
// compare output with it byte for byte and derive other songs from it with replace(). The second
// chord sits at charIndex 6, the "w" of "hello world". The Japanese line has no chords and starts
// a column, which shows what each export does with both.
const QByteArray songText =
    R"({"title":"Test","lyricist":"","composer":"","bpm":120,"lines":[{"lyrics":"hello world",)"
    R"("chords":[{"symbol":"C","charIndex":0},{"symbol":"F#m7/C#","charIndex":6}],"isColumnBreak":false},)"
    R"({"lyrics":"さくら","chords":[],"isColumnBreak":true}],"lyricsFontSize":14.0,"lineSpacing":10.0,)"
    R"("marginPreset":1,"twoColumns":false})";

// What one finished process left behind. Two exit codes do not come from the program: -1 means it
// did not start or did not end in time, -2 that it was ended by a signal or crash. The checks for
// 0, 1 or 2 therefore fail on a hang or crash too.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

// Qt Test calls the private slots in the order they are declared, with initTestCase() first, and
// runs a slot once per row of the slot with the same name plus "_data". The helpers above the
// slots are const because they change the folder's files, not the object.
class TestCli : public QObject
{
    Q_OBJECT

private:
    // Takes names relative to the work folder only, since QTemporaryDir refuses absolute ones.
    // Tests that need a device such as /dev/full hand its path straight to run().
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Each ChordPro input as a song file beside it, for export.
    QStringList songInputs(const QStringList &inputs) const
    {
        // The song made from "x.cho" is "x.plx" in the same folder, and it is imported only when
        // it is not there yet. In concurrentBatchesKeepEveryFile() the first call thus imports the
        // twenty songs before any export starts, and the call for the second process returns at
        // once, so that the two exports can overlap.
        QStringList songs;
        for (const QString &input : inputs) {
            QString song = input;
            song.replace(QStringLiteral(".cho"), QStringLiteral(".plx"));
            // A failed import is only a warning here, because a const helper that returns a list
            // cannot use QVERIFY. The name is appended all the same, so the command given the list
            // then meets a missing file and the calling test fails there.
            if (!QFile::exists(path(song)) && run({"import", input, "-o", song}).exitCode != 0)
                qWarning() << "cannot import" << input;
            songs.append(song);
        }
        return songs;
    }

    // Whether a line of `err` starts so (progress lines may come between,
    // when the machine is slow).
    static bool saysLine(const QByteArray &err, const QByteArray &start)
    {
        // Splitting first ties the match to the start of a line: "bad.cho: " in the middle of
        // another message does not count. It works on any output made of lines, and the book test
        // uses it on pdfinfo's output as well.
        for (const QByteArray &line : err.split('\n')) {
            if (line.startsWith(start))
                return true;
        }
        return false;
    }

    // Replaces the file if it exists. QVERIFY returns from this helper alone: the test is marked
    // as failed, but the caller goes on to its next statement. The file is closed when the helper
    // returns, so the bytes are on their way to disk before a later run() opens it.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray contents(const QString &name) const
    {
        QFile file(path(name));
        // A missing file gives a marker instead of an empty array, so a comparison shows in its
        // message which of the two it was. A check that some text is absent also holds for the
        // marker, which is why such checks stand beside a check of the exit status.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The text of a PDF in the work folder, its white space made single.
    QString pdfText(const char *name) const
    {
        // The result is one line: simplified() turns line ends, form feeds and runs of spaces into
        // single spaces, so tests compare words and their order but not their places on the page.
        // If pdftotext cannot run, the text is empty and the comparison fails. Names are taken as
        // Latin-1.
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {path(QString::fromLatin1(name)), QStringLiteral("-")});
        pdftotext.waitForFinished(60000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    }
    // The fonts a PDF in the work folder embeds, by name (no subset tag).
    QStringList pdfFonts(const char *name) const
    {
        // pdffonts prints two heading lines and then one font per line with the name first. For
        // "ABCDEF+NotoSans-Regular  CID ..." the text up to the first space is kept, then the part
        // after the last plus, giving "NotoSans-Regular"; a name without a plus stays whole. The
        // order is that of pdffonts, and renderInAFace() compares it too.
        QProcess pdffonts;
        pdffonts.start(QStringLiteral("pdffonts"), {path(QString::fromLatin1(name))});
        pdffonts.waitForFinished(60000);
        QStringList used;
        const QStringList lines = QString::fromUtf8(pdffonts.readAllStandardOutput()).split(u'\n');
        for (const QString &line : lines.mid(2)) {
            if (!line.isEmpty())
                used.append(line.section(u' ', 0, 0).section(u'+', -1));
        }
        return used;
    }
    // Starts the program and blocks until it ends, for up to a minute. Arguments go to it as a
    // list, without a shell, so names with spaces, line breaks or control characters arrive as
    // they are. With a standard output file given, that file receives the output and Run::out
    // stays empty.
    Run run(const QStringList &arguments, const QString &standardOutputFile = {},
            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) const
    {
        QProcess process;
        // Relative names in the arguments resolve against the work folder because of this, and
        // messages that quote them stay short and the same on every machine.
        process.setWorkingDirectory(m_dir.path());
        process.setProcessEnvironment(environment);
        if (!standardOutputFile.isEmpty())
            process.setStandardOutputFile(standardOutputFile);
        process.start(QStringLiteral(PLIMSY_CLI_PATH), arguments);
        Run result;
        // False means that the program did not start or is still running after 60 seconds. The
        // untouched Run with exit code -1 goes back, and the QProcess destructor kills a process
        // that still runs.
        if (!process.waitForFinished(60000))
            return result;
        // exitCode() has no meaning after a crash, so a death by signal is given a value of its
        // own. writesSurviveFaults() relies on -2 to tell that the process was really killed in
        // the middle of its write.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

private slots:
    // Writes the inputs that several tests share. Later tests only read these files; a test that
    // needs to change a song writes its own, such as s.plx or theirs.plx, since a changed song.plx
    // would upset the exact comparisons that follow. If a check fails in here, Qt Test does not
    // run the other slots.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        write(QStringLiteral("song.plx"), songText);
        // Same song with spacing and an unknown key: the tool writes it canonically.
        write(QStringLiteral("loose.json"),
              QByteArray(songText).replace(",\"bpm\"", " ,\n \"extra\": [1], \"bpm\""));
        // Each of these files is wrong in one way, so that each gets its own message in
        // failures(): JSON that is no object, JSON cut short, a tempo with a fraction part, and
        // one chord with the key "symbol" twice.
        write(QStringLiteral("array.json"), "[]");
        write(QStringLiteral("broken.plx"), "{\"lines\":[");
        write(QStringLiteral("real-bpm.plx"), R"({"bpm":96.0,"lines":[]})");
        write(QStringLiteral("twice.plx"),
              R"({"lines":[{"lyrics":"x","chords":[{"symbol":"C","charIndex":0,"symbol":"G"}]}]})");
        // A byte order mark, Windows line ends, a trailing space, an empty line and an indent. The
        // import-txt row expects "One" and "  Two", so all of these but the indent are dropped.
        // The escape \xBF ends only because "O" is no hexadecimal digit: a first word starting
        // with A to F would be read as part of it.
        write(QStringLiteral("Spring Song.txt"), "\xEF\xBB\xBFOne \r\n\r\n  Two\n");
        write(QStringLiteral("blank.txt"), " \r\n\n\t\n");
        // {title} and {time} have a place in a song and {textfont} has none, so importing this
        // file succeeds with exactly one note.
        write(QStringLiteral("hymn.cho"),
              "{title: Hymn}\n{time: 3/4}\n{textfont: Serif}\n[G]Grace [C]so sweet\n");
        write(QStringLiteral("chart.txt"), "C     G\nHello friend\n");
        // The length is given because the bytes end in two zeros: taken as a plain string, the
        // array would stop before them and hold 8 bytes instead of 10.
        write(QStringLiteral("picture.cho"), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
        // A title no page can hold.
        write(QStringLiteral("title.plx"), R"({"title":")" + QByteArray(3000, 'x') +
                                               R"(","lines":[{"lyrics":"la","chords":[]}]})");
    }

    // Rows for commands that succeed, each with the whole expected output. Commands that print a
    // song have no line end after it, while the ChordPro and chart exports do, and the rows hold
    // to that.
    void commands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");

        // Three semitones down: C to A, F# to Eb and C# to Bb. The quotes in the first pattern
        // keep it to the chord that is just C, and leave the C of "F#m7/C#" to the second replace.
        const QByteArray transposedDown =
            QByteArray(songText).replace("\"C\"", "\"A\"").replace("F#m7/C#", "Ebm7/Bb");
        QTest::newRow("transpose down")
            << QStringList{"transpose", "song.plx", "-3"} << 0 << transposedDown;
        // The plus sign must be taken as part of the number. Up two, F# becomes Ab and C# becomes
        // Eb: a song without a key gets the tool's fixed spellings, here flats, where
        // transposeFollowsTheKey() shows a key choosing them.
        QTest::newRow("transpose with plus")
            << QStringList{"transpose", "song.plx", "+2"} << 0
            << QByteArray(songText).replace("\"C\"", "\"D\"").replace("F#m7/C#", "Abm7/Eb");
        // A shift of nothing still reads and writes the song, so the extra spaces and the unknown
        // key of loose.json are gone and the result equals songText.
        QTest::newRow("transpose 0 is canonical")
            << QStringList{"transpose", "loose.json", "0"} << 0 << songText;
        // The escaped bytes are the UTF-8 form of the Japanese line. Plain text holds the lyrics
        // alone: title, chords and the column break do not show, and the last line has no line
        // end.
        QTest::newRow("export-txt")
            << QStringList{"export-txt", "song.plx"} << 0
            << QByteArray("hello world\n\xe3\x81\x95\xe3\x81\x8f\xe3\x82\x89");
        // A text file has no title of its own, so the file's name without its ending becomes the
        // title, and the remaining fields get their defaults.
        QTest::newRow("import-txt")
            << QStringList{"import-txt", "Spring Song.txt"} << 0
            << QByteArray(
                   R"({"title":"Spring Song","lyricist":"","composer":"","bpm":120,"lines":[)"
                   R"({"lyrics":"One","chords":[],"isColumnBreak":false},)"
                   R"({"lyrics":"  Two","chords":[],"isColumnBreak":false}],)"
                   R"("lyricsFontSize":14.0,"lineSpacing":10.0,"marginPreset":1,"twoColumns":false})");
        // The song text the tool writes for an import named TITLE with LINES.
        const auto songOf = [](const char *title, const QByteArray &lines) {
            // Nothing is escaped here or in `line` below: a title or lyric with a quote or
            // backslash must be given already escaped for JSON, or the expected text is wrong.
            return QByteArray("{\"title\":\"") + title +
                   "\",\"lyricist\":\"\",\"composer\":\"\",\"bpm\":120,\"lines\":[" + lines +
                   "],\"lyricsFontSize\":14.0,\"lineSpacing\":10.0,\"marginPreset\":1,"
                   "\"twoColumns\":false}";
        };
        const auto line = [](const char *lyrics, const char *chords) {
            return QByteArray("{\"lyrics\":\"") + lyrics + "\",\"chords\":[" + chords +
                   "],\"isColumnBreak\":false}";
        };
        // No format is named, so the tool must see that the first line holds chords. In "C     G"
        // the G stands in column 6, which is the "f" of "Hello friend", hence charIndex 6.
        QTest::newRow("import guesses a chart")
            << QStringList{"import", "chart.txt"} << 0
            << songOf("chart", line("Hello friend", "{\"symbol\":\"C\",\"charIndex\":0},"
                                                    "{\"symbol\":\"G\",\"charIndex\":6}"));
        // The same file with the guess overruled: the chord line becomes an ordinary lyric line
        // and no chord is made from it.
        QTest::newRow("import told it is lyrics")
            << QStringList{"import", "chart.txt", "--from", "lyrics"} << 0
            << songOf("chart", line("C     G", "") + ',' + line("Hello friend", ""));
        // Character positions turn into places in the text: charIndex 6 puts the second chord
        // right before "world". The column break belongs to the line that starts the column, so
        // its directive comes before the Japanese line.
        QTest::newRow("export chordpro")
            << QStringList{"export", "song.plx", "--to", "chordpro"} << 0
            << QByteArray("{title: Test}\n{tempo: 120}\n\n[C]hello [F#m7/C#]world\n"
                          "{column_break}\n\xe3\x81\x95\xe3\x81\x8f\xe3\x82\x89\n");
        // The reverse of the chart import: C, five spaces, then the next chord in column 6 over
        // "world". A chart has no sign for a column break, so none appears.
        QTest::newRow("export chart")
            << QStringList{"export", "song.plx", "--to", "chart"} << 0
            << QByteArray(
                   "Test\n\nC     F#m7/C#\nhello world\n\xe3\x81\x95\xe3\x81\x8f\xe3\x82\x89\n");
        QTest::newRow("export lyrics")
            << QStringList{"export", "song.plx", "--to", "lyrics"} << 0
            << QByteArray("hello world\n\xe3\x81\x95\xe3\x81\x8f\xe3\x82\x89");
        QTest::newRow("check good song") << QStringList{"check", "song.plx"} << 0 << QByteArray();
        QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray();
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << QByteArray("plimsy-chord " PLIMSY_VERSION "\n");
    }
    // Success must also be silent: anything on the error output fails the row, even when status
    // and output are right. A command that may print a note needs a test of its own.
    void commands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.err, QByteArray());
        // The help text is checked by its opening only, so that its wording can change freely; the
        // empty `out` in its row is not used.
        if (QTest::currentDataTag() == QByteArray("help"))
            QVERIFY(result.out.startsWith("Usage: plimsy-chord"));
        else
            QCOMPARE(result.out, out);
    }

    // Rows for runs that must fail. The two helpers fix the exit status, so choosing one of them
    // is the claim being made: `usage` for a command line that is wrong in itself (2), `input` for
    // a sound command whose file or result is not (1). The message needs to be only part of the
    // error line.
    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const auto usage = [](const char *name, QStringList arguments, const char *message) {
            QTest::newRow(name) << arguments << 2 << QString::fromUtf8(message);
        };
        const auto input = [](const char *name, QStringList arguments, const char *message) {
            QTest::newRow(name) << arguments << 1 << QString::fromUtf8(message);
        };
        usage("no command", {}, "no command given");
        usage("unknown command", {"frobnicate", "song.plx"}, "unknown command 'frobnicate'");
        usage("unknown option", {"check", "song.plx", "--fast"}, "Unknown option");
        usage("missing operand", {"transpose", "song.plx"}, "missing an argument");
        usage("extra operand", {"check", "song.plx", "other.plx"},
              "unexpected argument 'other.plx'");
        // A word and a fraction share one message, while the number in the out-of-range row is a
        // whole number that no 32-bit integer holds. It must be told apart, not wrapped round into
        // some other shift.
        usage("semitones not a number", {"transpose", "song.plx", "up"},
              "SEMITONES must be a whole number");
        usage("semitones with fraction", {"transpose", "song.plx", "1.5"},
              "SEMITONES must be a whole number");
        usage("semitones out of range", {"transpose", "song.plx", "99999999999"}, "out of range");
        // The value starts with a dash, so the parser has to take "-1" as the value of --seed and
        // then refuse it, instead of complaining about an unknown option.
        usage("negative seed", {"randomize", "song.plx", "--seed", "-1"},
              "--seed needs a non-negative integer");
        usage("seed not a number", {"randomize", "song.plx", "--seed", "x"}, "--seed needs");
        usage("seed on transpose", {"transpose", "song.plx", "1", "--seed", "3"},
              "takes no --seed");
        usage("output on check", {"check", "song.plx", "-o", "x"}, "takes no -o");
        usage("output twice", {"export-txt", "song.plx", "-o", "a", "-o", "b"}, "more than once");
        usage("render without output", {"render", "song.plx"}, "needs -o OUT.pdf");
        usage("transpose to no key", {"transpose", "song.plx", "1", "--to", "H"},
              "--to needs a key such as Bb or F#m, not 'H'");
        usage("capo shapes on transpose", {"transpose", "song.plx", "1", "--capo-shapes"},
              "takes no --capo-shapes");
        usage("full choruses on export",
              {"export", "song.plx", "--to", "chordpro", "--repeat-choruses"},
              "takes no --repeat-choruses");
        usage("page breaks as columns on transpose",
              {"transpose", "song.plx", "1", "--page-break-columns"},
              "takes no --page-break-columns");
        usage("key with output", {"key", "song.plx", "-o", "x"}, "takes no -o");
        // The lower bound of --fit-pages is 1, and the message quotes what was given. The next row
        // gives a word, which must be refused in the same way and not read as zero.
        usage("fit to no pages", {"render", "song.plx", "-o", "x.pdf", "--fit-pages", "0"},
              "--fit-pages needs a number of pages from 1 to 1000, not '0'");
        usage("fit to a word", {"render", "song.plx", "-o", "x.pdf", "--fit-pages", "one"},
              "--fit-pages needs a number");
        usage("fit on export", {"export-txt", "song.plx", "--fit-pages", "1"},
              "takes no --fit-pages");
        input("missing file", {"transpose", "nothing.plx", "1"}, "cannot read 'nothing.plx'");
        input("folder", {"check", "."}, "is a folder");
        input("not an object", {"check", "array.json"}, "not an object");
        input("invalid json", {"export-txt", "broken.plx"}, "not valid JSON");
        input("reader refuses", {"check", "real-bpm.plx"}, "\"bpm\" must be a whole number");
        input("a key twice", {"check", "twice.plx"},
              "\"lines[0].chords[0]\" has the key \"symbol\" more than once");
        input("render of an overlong title", {"render", "title.plx", "-o", "title.pdf"},
              "The title is too long to fit on a page.");
        input("import of blank lines", {"import-txt", "blank.txt"}, "No content found in file.");
        // These imports name new.plx as output and must fail before it is created;
        // importNotesWhatItLeftOut() later checks that no such file exists.
        input("import of a picture", {"import", "picture.cho", "-o", "new.plx"},
              "'picture.cho': the file is not text");
        input("import of nothing", {"import", "blank.txt", "-o", "new.plx"}, "no content found");
        input("import of a missing file", {"import", "nothing.cho"}, "cannot read 'nothing.cho'");
        usage("import from an unknown format", {"import", "hymn.cho", "--from", "xml"},
              "--from must be chordpro, chart or lyrics, not 'xml'");
        usage("export without a format", {"export", "song.plx"}, "needs --to");
        usage("from on export", {"export", "song.plx", "--to", "chart", "--from", "chart"},
              "takes no --from");
        input("export of a broken song", {"export", "broken.plx", "--to", "chordpro"},
              "not valid JSON");
        // song.plx is a regular file, so nothing can be created beneath it. The open fails for
        // root as well, which a folder without write permission would not ensure.
        input("unwritable output", {"export-txt", "song.plx", "-o", "song.plx/inside.txt"},
              "cannot write");
    }
    // Holds each failure to one shape: nothing on standard output, and one line on the error
    // output that starts with the program's name and ends in the only line break. Scripts can then
    // rely on an empty output meaning failure.
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.out, QByteArray());
        QVERIFY2(result.err.startsWith("plimsy-chord: "), result.err.constData());
        QVERIFY2(result.err.endsWith('\n') && result.err.count('\n') == 1, result.err.constData());
        QVERIFY2(QString::fromUtf8(result.err).contains(message), result.err.constData());
    }

    // What a song has no place for is said in one note line; the import
    // still succeeds.
    void importNotesWhatItLeftOut()
    {
        const Run result = run({"import", "hymn.cho", "-o", "hymn.plx"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray());
        // The comparison is exact, so it also shows that {title} and {time} did not get into the
        // list of what was left out.
        QCOMPARE(result.err, QByteArray("plimsy-chord: note: Not imported: {textfont}.\n"));
        QVERIFY(contents(QStringLiteral("hymn.plx")).startsWith("{\"title\":\"Hymn\""));
        QVERIFY(contents(QStringLiteral("hymn.plx")).contains(R"("bpm":120,"time":"3/4",)"));
        // Looks back at the refused imports of failures(), which named this file as their output.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("new.plx"))));
    }

    // Transposing someone else's song in place (as root) leaves it theirs.
    void transposingInPlaceKeepsOwnerAndMode()
    {
        // Only root can give a file to another user, so without it the situation cannot be set up.
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        write(QStringLiteral("theirs.plx"), songText);
        const QByteArray native = QFile::encodeName(path(QStringLiteral("theirs.plx")));
        QCOMPARE(::chown(native.constData(), 4321, 4321), 0);
        // The id 4321 and mode 0640 differ from what a newly created file of root would usually
        // get, so a replacement that forgot to carry them over would show.
        QCOMPARE(::chmod(native.constData(), 0640), 0);
        QCOMPARE(run({"transpose", "theirs.plx", "1", "-o", "theirs.plx"}).exitCode, 0);
        struct stat status
        {
        };
        QCOMPARE(::stat(native.constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(4321));
        QCOMPARE(status.st_gid, gid_t(4321));
        // st_mode holds the file type as well; the mask keeps the permission bits and the three
        // special bits above them.
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        // Shows that the file was really rewritten: if the command had done nothing, the owner and
        // mode checks above would pass too.
        QVERIFY(contents(QStringLiteral("theirs.plx")).contains("\"C#\""));
    }

    void outputFileIsWrittenOrLeftAlone()
    {
        // The old content is shorter than a song and no JSON, so the comparison would reveal any
        // of it left in the new file.
        write(QStringLiteral("out.plx"), "old bytes");
        QCOMPARE(run({"transpose", "song.plx", "-3", "-o", "out.plx"}).exitCode, 0);
        QCOMPARE(contents(QStringLiteral("out.plx")),
                 QByteArray(songText).replace("\"C\"", "\"A\"").replace("F#m7/C#", "Ebm7/Bb"));

        write(QStringLiteral("out.plx"), "old bytes");
        // Three different points of failure: JSON that cannot be parsed, a text with nothing in
        // it, and an input that does not exist. Each must leave the output file as it was, and the
        // long form --output must behave like -o.
        for (const QStringList &failing :
             {QStringList{"transpose", "broken.plx", "1", "-o", "out.plx"},
              QStringList{"import-txt", "blank.txt", "--output", "out.plx"},
              QStringList{"randomize", "missing.plx", "-o", "out.plx"}}) {
            QCOMPARE(run(failing).exitCode, 1);
            QCOMPARE(contents(QStringLiteral("out.plx")), QByteArray("old bytes"));
        }
        // The pattern also matches longer names that begin with out.plx, so a temporary file named
        // after the output and left behind by a failed run would appear in the list.
        QCOMPARE(QDir(m_dir.path()).entryList({"out.plx*"}, QDir::Files), QStringList{"out.plx"});
    }

    // An output that is the file being read is refused before anything is
    // read, whatever name leads to it; a command that exists to change the
    // song may still write it back.
    void outputOntoItsOwnInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("link"); // "", "symbolic" or "hard": how out.x leads to s.plx
        QTest::newRow("render over the song")
            << QStringList{"render", "s.plx", "-o", "s.plx"} << QString();
        // The same file under another spelling: comparing the two arguments as text would not find
        // it.
        QTest::newRow("export over the song")
            << QStringList{"export", "s.plx", "--to", "chordpro", "-o", "./s.plx"} << QString();
        QTest::newRow("lyrics over the song")
            << QStringList{"export", "s.plx", "--to", "lyrics", "-o", "s.plx"} << QString();
        QTest::newRow("export-txt over the song")
            << QStringList{"export-txt", "s.plx", "-o", "s.plx"} << QString();
        QTest::newRow("import-txt over its text")
            << QStringList{"import-txt", "s.plx", "-o", "s.plx"} << QString();
        QTest::newRow("import over its file")
            << QStringList{"import", "s.plx", "-o", "s.plx"} << QString();
        QTest::newRow("render through a link")
            << QStringList{"render", "s.plx", "-o", "out.x"} << "symbolic";
        // A hard link has no target to resolve and its path stays different, so it can be
        // recognised only by the identity of the file itself.
        QTest::newRow("book onto a hard link")
            << QStringList{"book", "s.plx", "-o", "out.x"} << "hard";
    }
    void outputOntoItsOwnInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, link);
        write(QStringLiteral("s.plx"), songText);
        // The row before may have left a link of this name, and symlink() and link() fail on an
        // existing name. Removing it takes away the link alone, not the song it leads to.
        QFile::remove(path(QStringLiteral("out.x")));
        const QByteArray song = QFile::encodeName(path(QStringLiteral("s.plx")));
        const QByteArray out = QFile::encodeName(path(QStringLiteral("out.x")));
        if (link == u"symbolic")
            QCOMPARE(::symlink(song.constData(), out.constData()), 0);
        else if (link == u"hard")
            QCOMPARE(::link(song.constData(), out.constData()), 0);
        const Run result = run(arguments);
        // Counts as a wrong command line (2), not as a failed write (1), and the comparison below
        // shows that the song has not been touched.
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains("is the song being read; choose another output"),
                 result.err.constData());
        QCOMPARE(contents(QStringLiteral("s.plx")), songText);

        // Transposing in place is what the command is for.
        QCOMPARE(run({"transpose", "s.plx", "2", "-o", "s.plx"}).exitCode, 0);
        QVERIFY(contents(QStringLiteral("s.plx")).contains("\"D\""));
    }

    // A write killed or failed at any of its system calls leaves, under
    // every name of the song, its old content or its new, or else the next
    // read names where the old content was kept. Hard-linked songs are
    // written in place (a rename would split the names); others by rename.
    void writesSurviveFaults_data()
    {
        // Two ways of writing, five system calls and three kinds of fault make 30 rows. A row may
        // name a call that its way of writing does not use, such as a rename for the write in
        // place: then the first run meets no fault, must succeed, and ends the row's loop.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("hardLink");
        for (const bool hardLink : {true, false}) {
            for (const char *call : {"pwrite", "fallocate", "ftruncate", "fsync", "rename"}) {
                for (const char *mode : {"kill", "eio", "enospc"}) {
                    QTest::addRow("%s %s %s", hardLink ? "in place" : "by rename", call, mode)
                        << QString::fromLatin1(call) << QString::fromLatin1(mode) << hardLink;
                }
            }
        }
    }
    void writesSurviveFaults()
    {
        QFETCH(QString, call);
        QFETCH(QString, mode);
        QFETCH(bool, hardLink);
        // A folder of its own, made anew for each row. reset() deletes whatever it finds in there,
        // so nothing else may be kept in it.
        QDir work(m_dir.filePath(QStringLiteral("faults")));
        work.removeRecursively();
        QVERIFY(work.mkpath(QStringLiteral(".")));
        // Transposing up a semitone makes the text longer in one song and
        // shorter in the other: the in-place write both grows and cuts.
        const QByteArray grows = R"({"title":"G","lines":[{"lyrics":"la la","chords":[)"
                                 R"({"symbol":"C","charIndex":0},{"symbol":"F","charIndex":3}]}]})";
        // With C replaced by B, moving up gives C again, which has the same length, so the only
        // change in length among the chords is F#m7/C# to Gm7/D, from 7 characters to 5. Left as
        // C, it would become C# and win one of them back.
        const QByteArray shrinks = QByteArray(songText).replace("\"C\"", "\"B\"");
        for (const QByteArray &old : {grows, shrinks}) {
            const QString song = work.filePath(QStringLiteral("a.plx"));
            const QString other = work.filePath(QStringLiteral("b.plx"));
            const QString marker = work.filePath(QStringLiteral("hit"));
            // Puts the folder back before each run, with hidden leftovers of the last fault
            // removed too. The song is closed before it is linked. The link must be made anew
            // because the names were deleted. A failed check in this lambda returns from the
            // lambda only, with the test already marked as failed.
            const auto reset = [&] {
                for (const QString &name : work.entryList(QDir::Files | QDir::Hidden))
                    QFile::remove(work.filePath(name));
                QFile file(song);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(old);
                file.close();
                if (hardLink)
                    QCOMPARE(::link(QFile::encodeName(song).constData(),
                                    QFile::encodeName(other).constData()),
                             0);
            };
            // Takes a full path, unlike contents(), which looks names up in the work folder.
            const auto read = [](const QString &path) {
                QFile file(path);
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
            };
            reset();
            QCOMPARE(run({"transpose", "faults/a.plx", "1", "-o", "faults/new.plx"}).exitCode, 0);
            // The expected new content comes from a run without faults, so the test does not
            // depend on the exact text. It is read now because the next reset() deletes new.plx.
            const QByteArray fresh = read(work.filePath(QStringLiteral("new.plx")));
            // C# shows up in the first song and Gm7/D in the second. This makes sure that old and
            // new content differ, without which the comparisons below would prove nothing.
            QVERIFY(fresh.contains("\"C#\"") || fresh.contains("\"Gm7/D\""));

            // Run n asks for the fault at the nth call of that kind, so successive runs move it
            // through the write one call at a time. The loop ends at the first run where the fault
            // no longer strikes, because the write makes fewer than n such calls.
            int n = 1;
            for (; n <= 12; ++n) {
                reset();
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                // The fault library is loaded ahead of the C library for this one process, through
                // its environment; the program itself needs no switch for the test.
                environment.insert(QStringLiteral("LD_PRELOAD"),
                                   QStringLiteral(PLIMSY_SYSCALL_FAULTS_PATH));
                // In a build with AddressSanitizer, its runtime objects to another library being
                // loaded before it; this option turns that check off. It is appended so that
                // options already set stay in force.
                environment.insert(QStringLiteral("ASAN_OPTIONS"),
                                   environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                       QStringLiteral(":verify_asan_link_order=0"));
                environment.insert(QStringLiteral("PLIMSY_FAULT_CALL"),
                                   QStringLiteral("%1:%2").arg(call).arg(n));
                environment.insert(QStringLiteral("PLIMSY_FAULT_MODE"), mode);
                environment.insert(QStringLiteral("PLIMSY_FAULT_HIT"), marker);
                const Run result =
                    run({"transpose", "faults/a.plx", "1", "-o", "faults/a.plx"}, {}, environment);
                // The marker tells whether the fault struck, which the exit status cannot: a fault
                // in a step the write can do without still ends in 0. It is removed at once, so
                // that it cannot speak for the next run.
                const bool hit = QFile::exists(marker);
                QFile::remove(marker);
                // In the linked case both names must show the same content. If only one of them
                // did, the write would have replaced the file and split the names.
                const QStringList names = hardLink ? QStringList{song, other} : QStringList{song};
                if (!hit) {
                    // The fault came after the last such call: all written.
                    QCOMPARE(result.exitCode, 0);
                    for (const QString &name : names)
                        QCOMPARE(read(name), fresh);
                    break;
                }
                if (mode != u"kill") {
                    // A failure is told, or was one the write could do
                    // without (flushing the folder): never half of each.
                    const QByteArray expected = result.exitCode == 0 ? fresh : old;
                    QVERIFY2(result.exitCode == 0 || result.exitCode == 1, result.err.constData());
                    for (const QString &name : names)
                        QCOMPARE(read(name), expected);
                    continue;
                }
                // -2 is run()'s value for a process ended by a signal, so the kill took place and
                // the program did not simply stop with an error.
                QCOMPARE(result.exitCode, -2);
                // After a kill no exit status promises anything, so both old and new are accepted.
                // Content that is neither is allowed only if `check` refuses the song and names a
                // file that holds the old content in full.
                for (const QString &name : names) {
                    const QByteArray now = read(name);
                    if (now == old || now == fresh)
                        continue;
                    // Damaged: the next read says where the old content is.
                    const Run check = run({"check", QDir(m_dir.path()).relativeFilePath(name)});
                    QCOMPARE(check.exitCode, 1);
                    static const QRegularExpression kept(
                        QStringLiteral("its earlier content was kept in '([^']+)'"));
                    const QRegularExpressionMatch match = kept.match(QString::fromUtf8(check.err));
                    QVERIFY2(match.hasMatch(), check.err.constData());
                    // The message may name the kept file relative to the work folder or with its
                    // full path; absoluteFilePath() leaves a full path as it is, so both work.
                    QCOMPARE(read(QDir(m_dir.path()).absoluteFilePath(match.captured(1))), old);
                }
            }
            // A loop that ran out leaves n at 13. That would mean the end of the write was never
            // reached, so a change that makes more than eleven calls of one kind needs a higher
            // limit here.
            QVERIFY2(n <= 12, "the fault never stopped coming");
        }
    }

    // Two batches into one folder at once: every file each says it wrote
    // is there, with its own content.
    void concurrentBatchesKeepEveryFile()
    {
        QDir work(m_dir.filePath(QStringLiteral("batches")));
        work.removeRecursively();
        QVERIFY(work.mkpath(QStringLiteral("in")));
        QVERIFY(work.mkpath(QStringLiteral("out")));
        QStringList inputs;
        for (int i = 0; i < 20; ++i) {
            // Twenty songs with one title, so that every output wants the same file name and the
            // two processes have to compete for each number. The lyric carries the input's number
            // and is what tells them apart afterwards.
            const QString name = QStringLiteral("batches/in/%1.cho").arg(i);
            write(name, QStringLiteral("{title: Same}\n[C]line %1\n").arg(i).toUtf8());
            inputs.append(name);
        }
        // A race shows only now and then, hence twenty rounds, with import on the even ones and
        // export on the odd ones. The output folder is emptied before each, since files from the
        // last round would break the count.
        for (int pair = 0; pair < 20; ++pair) {
            QDir out(work.filePath(QStringLiteral("out")));
            for (const QString &name : out.entryList(QDir::Files | QDir::Hidden))
                QFile::remove(out.filePath(name));
            const bool importing = pair % 2 == 0;
            QList<QProcess *> runs;
            for (int r = 0; r < 2; ++r) {
                // The test object is the parent, so a process is still freed if a check below
                // returns before its delete.
                auto *process = new QProcess(this);
                process->setWorkingDirectory(m_dir.path());
                const QStringList arguments =
                    importing ? QStringList{"import"} + inputs + QStringList{"-d", "batches/out"}
                              : QStringList{"export"} + songInputs(inputs) +
                                    QStringList{"--to", "chordpro", "-d", "batches/out"};
                process->start(QStringLiteral(PLIMSY_CLI_PATH), arguments);
                runs.append(process);
            }
            // Both processes are already running when the first wait begins. Waiting inside the
            // loop that starts them would run them one after the other and test nothing.
            for (QProcess *process : std::as_const(runs)) {
                QVERIFY(process->waitForFinished(120000));
                QCOMPARE(process->exitCode(), 0);
                QCOMPARE(process->readAllStandardOutput(), QByteArray("written: 20\n"));
                delete process;
            }
            const QStringList files = out.entryList(QDir::Files | QDir::Hidden);
            // Two runs of 20 files each. One file replaced by the other process would leave fewer,
            // and hidden files are listed so that a forgotten temporary file makes it more.
            QCOMPARE(files.size(), 40);
            QMap<QByteArray, int> lines;
            for (const QString &name : files) {
                QFile file(out.filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray text = file.readAll();
                static const QRegularExpression line(QStringLiteral("line (\\d+)"));
                const QRegularExpressionMatch match = line.match(QString::fromUtf8(text));
                QVERIFY2(match.hasMatch(), text.constData());
                ++lines[match.captured(1).toUtf8()];
            }
            // Each input's song twice, once from each run.
            QCOMPARE(lines.size(), 20);
            for (const int count : std::as_const(lines))
                QCOMPARE(count, 2);
        }
    }

    // Names and values from files are shown escaped, never obeyed by the
    // terminal; long notes are cut and say by how much.
    void messagesShowWhatTheyQuoteSafely()
    {
        const QString evil = QStringLiteral("evil\x1b[2J\u202Egnp.plx");
        write(evil, "{broken");
        Run result = run({"check", evil});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("evil\\e[2J\\u202Egnp.plx"), result.err.constData());
        QVERIFY(!result.err.contains('\x1b'));

        // The name of the chord is 100,000 characters long. The note about it must stay below 1000
        // bytes and say that more was cut, and the name must not get into the song.
        write("define.cho", "{title: D}\n{define: " + QByteArray(100000, 'X') +
                                " base-fret 1 frets 0 0 0 0 0 0}\n[C]la\n");
        result = run({"import", "define.cho", "-o", "define.plx"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.err.size() < 1000, result.err.left(1000).constData());
        QVERIFY2(result.err.contains("more characters)"), result.err.constData());
        QVERIFY(!contents("define.plx").contains("XXXXXXXXXX"));
        // So is a chord of a hundred characters; the line keeps its others.
        write("long-chord.cho", "{title: L}\n[" + QByteArray(100, 'X') + "]la la [Am]there\n");
        // 100 characters are over the limit of 32. The chord is left out with a note and the
        // import goes on, which the Am on the same line shows.
        result = run({"import", "long-chord.cho", "-o", "long-chord.plx"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.err.contains("a chord name of 100 characters; at most 32"),
                 result.err.constData());
        QVERIFY(!contents("long-chord.plx").contains("XXXXXXXXXX"));
        QVERIFY(contents("long-chord.plx").contains(R"("symbol":"Am")"));
        // A song file naming a fingering so is refused with the reason.
        write("long-fingering.plx", R"({"fingerings":[{"chord":")" + QByteArray(100, 'X') +
                                        R"(","frets":[0,0,0,0,0,0]}],"lines":[]})");
        // The same limit, but read from a song file, where it is an error: an import may leave
        // things out with a note, a song that is already in the tool's own format is refused.
        result = run({"check", "long-fingering.plx"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("at most 32 characters"), result.err.constData());
    }

    // Nothing that is not a regular file is read or replaced, and output
    // that cannot be written is a failure, not a silent success.
    void specialFilesAndFullOutputs_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("standardOutput");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a pipe as the song")
            << QStringList{"check", "pipe"} << QString() << "not a regular file";
        // Writing by rename would replace the pipe with a regular file, and opening it to write
        // could wait for a reader. The tool must refuse it for what it is.
        QTest::newRow("a pipe as the output")
            << QStringList{"transpose", "song.plx", "1", "-o", "pipe"} << QString()
            << "not a regular file";
        QTest::newRow("a device as the song")
            << QStringList{"check", "/dev/zero"} << QString() << "not a regular file";
        // /dev/full accepts being opened and fails each write with "no space left", so the failure
        // appears only when the output is really written out.
        QTest::newRow("standard output on a full disk")
            << QStringList{"export-txt", "song.plx"} << "/dev/full"
            << "No space left on device";
        // The PDF goes to an ordinary file and only the line with the page count meets the full
        // device. That alone must make the run fail.
        QTest::newRow("the page count on a full disk")
            << QStringList{"render", "song.plx", "-o", "full.pdf"} << "/dev/full"
            << "No space left on device";
    }
    void specialFilesAndFullOutputs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, standardOutput);
        QFETCH(QString, reason);
        // Made once and used by all rows. Opening a pipe that has no writer blocks, so a tool that
        // tried to read it would hang until run() gives up and returns -1.
        if (!QFileInfo::exists(path(QStringLiteral("pipe"))))
            QCOMPARE(mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0600), 0);
        const Run result = run(arguments, standardOutput);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.startsWith("plimsy-chord: ") && result.err.count('\n') == 1,
                 result.err.constData());
        QVERIFY2(result.err.contains(reason.toUtf8()), result.err.constData());
        // The pipe must still be a pipe, not a file that was renamed over it.
        QVERIFY(!QFileInfo(path(QStringLiteral("pipe"))).isFile());
    }

    // Layout values out of any sane range are brought in, not obeyed: a
    // line gap of -1e9 once printed only the first line and said all was well.
    void outOfRangeLayoutValuesAreBroughtIn_data()
    {
        // Each row is one key and its value, put at the front of the song. The values lie far
        // outside what a page can use, and the last is too large for a 32-bit integer.
        QTest::addColumn<QByteArray>("values");
        QTest::newRow("a negative line gap") << QByteArray(R"("lineSpacing":-1e9)");
        QTest::newRow("a font size beyond any page") << QByteArray(R"("lyricsFontSize":1e300)");
        QTest::newRow("a font size of nothing") << QByteArray(R"("lyricsFontSize":0)");
        QTest::newRow("a margin preset far out") << QByteArray(R"("marginPreset":99999999999)");
    }
    void outOfRangeLayoutValuesAreBroughtIn()
    {
        QFETCH(QByteArray, values);
        write(QStringLiteral("range.plx"),
              "{" + values +
                  R"(,"lines":[{"lyrics":"first","chords":[]},{"lyrics":"second","chords":[]},)"
                  R"({"lyrics":"third","chords":[]}]})");
        // Success is not enough: the run must exit with 0 and all three lines must be found in the
        // PDF, because a layout gone wrong can still produce a valid file with most of the text
        // missing.
        const Run result = run({"render", "range.plx", "-o", "range.pdf"});
        QCOMPARE(result.exitCode, 0);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path(QStringLiteral("range.pdf")), "-"});
        QVERIFY(text.waitForFinished(30000));
        // At 200 pt a word breaks inside: compare without spaces, and
        // without what the sheet adds at the foot and head of its pages.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput())
                                    .remove(QStringLiteral("(Untitled)"))
                                    .remove(QRegularExpression(QStringLiteral("\\d+ / \\d+")))
                                    .simplified()
                                    .remove(u' ');
        for (const char *line : {"first", "second", "third"})
            QVERIFY2(printed.contains(QLatin1String(line)), qPrintable(printed));
    }

    // A text that fits the read limit but would make a song beyond it is
    // refused: the tool never writes a song it could not open again.
    void importNeverWritesASongTooLargeToOpen()
    {
        // 3,000,000 bytes make 1,500,000 lines "a". As a song each takes 48 bytes,
        // {"lyrics":"a","chords":[],"isColumnBreak":false}, and a comma, so the result is about 73
        // million bytes, some 24 times the size of the text.
        QByteArray lines;
        lines.reserve(3'000'000);
        while (lines.size() < 3'000'000)
            lines += "a\n";
        write(QStringLiteral("many.txt"), lines);
        const Run result = run({"import-txt", "many.txt", "-o", "many.plx"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("too large to open"), result.err.constData());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("many.plx"))));
    }

    // -o onto a real full disk (a small tmpfs; root only): the old file
    // stays whole, the reason is the system's, the exit status says failure.
    void outputOnAFullDiskKeepsTheOldFile()
    {
        // The disk is there as long as this object is. Where it cannot be mounted the test is
        // skipped and gives the object's own reason.
        const SmallDisk disk(path(QStringLiteral("small-disk")), 16);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.reason()));
        const QString target = disk.filePath(QStringLiteral("out.plx"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file takes up part of the small disk, and the new song is larger than it. A tool
        // that cut the old file short before writing would lose these bytes.
        old.write(QByteArray(10 * 1024, 'o'));
        old.close();
        QByteArray big = R"({"lines":[)";
        for (int i = 0; i < 200; ++i)
            big += QByteArray(i ? "," : "") +
                   R"({"lyrics":"a line long enough to fill it","chords":[]})";
        write(QStringLiteral("big.plx"), big + "]}");
        // The song is read from the ordinary work folder; only the output, given by its full path,
        // is on the small disk. The failure can thus come from the write alone.
        const Run result = run({"transpose", "big.plx", "1", "-o", target});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("No space left on device"), result.err.constData());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray(10 * 1024, 'o'));
    }

    // A name from an old system (Latin-1 bytes) still names its file.
    void fileNamesThatAreNotUtf8Open()
    {
        // A shell builds the names because QProcess takes its arguments as Unicode strings and
        // could not pass on the single byte that printf makes from \351. The status is saved
        // before the files are removed, since rm would replace it, and they are removed even after
        // a failure.
        QProcess shell;
        shell.setWorkingDirectory(m_dir.path());
        shell.start(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("cp song.plx \"$(printf 'caf\\351.plx')\" && \"%1\" transpose "
                            "\"$(printf 'caf\\351.plx')\" 2 -o \"$(printf 'up\\351.plx')\" "
                            "&& \"%1\" check \"$(printf 'up\\351.plx')\"; status=$?; "
                            "rm -f \"$(printf 'caf\\351.plx')\" \"$(printf 'up\\351.plx')\"; "
                            "exit $status")
                 .arg(QStringLiteral(PLIMSY_CLI_PATH))});
        QVERIFY(shell.waitForFinished(30000));
        QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
    }

    // Every script prints and can be found in the PDF again, in the order it
    // is read; a character no font has is named in one note line.
    // A song's key moves with it and spells its chords; --to names the new
    // key; without a key nothing changes from before.
    void transposeFollowsTheKey_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("expected"); // in the output, or in the error
        // Eb up one is E, and the spelling follows the new key: Gm becomes G#m and Bb/D becomes
        // B/D#. The next row has the same chords without a key and gets Abm and B/Eb.
        QTest::newRow("keyed, +1")
            << QByteArray("\"key\":\"Eb\",") << QStringList{"1"} << 0
            << QByteArray(
                   "\"key\":\"E\",\"lines\":[{\"lyrics\":\"one two three four\",\"chords\":["
                   "{\"symbol\":\"E\",\"charIndex\":0},{\"symbol\":\"G#m\",\"charIndex\":4},"
                   "{\"symbol\":\"A\",\"charIndex\":8},{\"symbol\":\"B/D#\",\"charIndex\":14}]");
        QTest::newRow("no key, +1")
            << QByteArray() << QStringList{"1"} << 0
            << QByteArray(
                   "\"bpm\":120,\"lines\":[{\"lyrics\":\"one two three four\",\"chords\":["
                   "{\"symbol\":\"E\",\"charIndex\":0},{\"symbol\":\"Abm\",\"charIndex\":4},"
                   "{\"symbol\":\"A\",\"charIndex\":8},{\"symbol\":\"B/Eb\",\"charIndex\":14}]");
        // Eb up three can be written F# or Gb, and --to decides. In Gb the chord Ab up three is
        // spelled Cb, not B. The capo stays at 2.
        QTest::newRow("keyed, --to Gb")
            << QByteArray("\"key\":\"Eb\",\"capo\":2,") << QStringList{"3", "--to", "Gb"} << 0
            << QByteArray(
                   "\"key\":\"Gb\",\"capo\":2,\"lines\":[{\"lyrics\":\"one two three four\","
                   "\"chords\":[{\"symbol\":\"Gb\",\"charIndex\":0},{\"symbol\":\"Bbm\","
                   "\"charIndex\":4},"
                   "{\"symbol\":\"Cb\",\"charIndex\":8},{\"symbol\":\"Db/F\",\"charIndex\":14}]");
        QTest::newRow("no key, --to sets it")
            << QByteArray() << QStringList{"-1", "--to", "D"} << 0
            << QByteArray(
                   "\"key\":\"D\",\"lines\":[{\"lyrics\":\"one two three four\",\"chords\":["
                   "{\"symbol\":\"D\",\"charIndex\":0},{\"symbol\":\"F#m\",\"charIndex\":4},"
                   "{\"symbol\":\"G\",\"charIndex\":8},{\"symbol\":\"A/C#\",\"charIndex\":14}]");
        // The number and --to must agree. One semitone from Eb leads to E, so F is refused as a
        // wrong command line, and the message names the key the shift leads to.
        QTest::newRow("--to a key the shift does not lead to")
            << QByteArray("\"key\":\"Eb\",") << QStringList{"1", "--to", "F"} << 2
            << QByteArray("--to F is not 1 semitones from the song's key (Eb); that leads to E");
    }
    void transposeFollowsTheKey()
    {
        QFETCH(QByteArray, head);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, expected);
        // `head` is spliced in before "lines", so each row must end its keys with a comma or be
        // empty.
        write(QStringLiteral("keyed.plx"),
              "{\"title\":\"K\"," + head +
                  "\"lines\":[{\"lyrics\":\"one two three "
                  "four\",\"chords\":[{\"symbol\":\"Eb\",\"charIndex\":0},"
                  "{\"symbol\":\"Gm\",\"charIndex\":4},{\"symbol\":\"Ab\",\"charIndex\":8},"
                  "{\"symbol\":\"Bb/D\",\"charIndex\":14}]}]}");
        const Run result = run(QStringList{"transpose", "keyed.plx"} + arguments);
        QCOMPARE(result.exitCode, exitCode);
        // One column serves both cases: with status 0 the text is looked for in the output,
        // otherwise in the error. A failed check prints both.
        QVERIFY2((exitCode == 0 ? result.out : result.err).contains(expected),
                 result.out + result.err);
    }

    // A chord's fingering: frets from the lowest string, then fingers.
    void chordFingerings_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        // Six strings, the lowest first: "x" is not played, 0 is open, other numbers are frets.
        // The second line has the finger for each string and a dash where none is needed.
        QTest::newRow("guitar C") << QStringList{"chord", "C"} << 0
                                  << QByteArray("x 3 2 0 1 0\n- 3 2 - 1 -\n") << QByteArray();
        QTest::newRow("ukulele C") << QStringList{"chord", "C", "--instrument", "ukulele"} << 0
                                   << QByteArray("0 0 0 3\n- - - 1\n") << QByteArray();
        // In a barre one finger holds several strings, so finger 1 appears three times, each at
        // fret 1, while the others reach frets 2 and 3.
        QTest::newRow("a barre") << QStringList{"chord", "F"} << 0
                                 << QByteArray("1 3 3 2 1 1\n1 3 4 2 1 1\n") << QByteArray();
        QTest::newRow("no chord") << QStringList{"chord", "Hello"} << 1 << QByteArray()
                                  << QByteArray("plimsy-chord: 'Hello' is no chord\n");
        QTest::newRow("no instrument")
            << QStringList{"chord", "C", "--instrument", "banjo"} << 2 << QByteArray()
            << QByteArray("plimsy-chord: --instrument must be guitar, ukulele, baritone-ukulele "
                          "or mandolin, not 'banjo'\n");
        // x.plx does not exist. The answer is about the option and the status is 2, so options are
        // checked before the song is opened.
        QTest::newRow("not for render")
            << QStringList{"render", "x.plx", "-o", "x.pdf", "--all"} << 2 << QByteArray()
            << QByteArray("plimsy-chord: 'render' takes no --all option\n");
    }
    void chordFingerings()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.out, out);
        // Only as many bytes are compared as the row gives, so a row may state just the start of a
        // message. An empty `err` leaves the error output unchecked.
        QCOMPARE(result.err.left(err.size()), err);
    }

    void allFingeringsBestFirst()
    {
        const Run result = run({"chord", "G", "--all"});
        QCOMPARE(result.exitCode, 0);
        const QList<QByteArray> blocks = result.out.split('\n');
        // Two fingerings parted by a blank line split into six pieces, counting the empty one
        // after the last line break, so more than six means that the list goes on. Piece 0 is the
        // first fingering's frets, piece 1 its fingers and piece 2 the blank.
        QVERIFY(blocks.size() > 6); // several fingerings, two lines and a blank each
        QCOMPARE(blocks[0], QByteArray("3 2 0 0 0 3"));
        QCOMPARE(blocks[2], QByteArray());
    }

    void keyIsGuessedAndCapoShapesPrint()
    {
        // The chords are stored as they sound, in Bb, with a capo at fret 3. What the player holds
        // lies three semitones lower: Bb, Gm, Eb and F7 become G, Em, C and D7.
        write(QStringLiteral("guess.plx"),
              "{\"title\":\"G\",\"capo\":3,\"key\":\"Bb\",\"lines\":[{\"lyrics\":\"la la la "
              "la\",\"chords\":["
              "{\"symbol\":\"Bb\",\"charIndex\":0},{\"symbol\":\"Gm\",\"charIndex\":3},"
              "{\"symbol\":\"Eb\",\"charIndex\":6},{\"symbol\":\"F7\",\"charIndex\":9}]}]}");
        Run result = run({"key", "guess.plx"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray("Bb\n"));
        // The command only prints its answer; the key in the file stays as it was.
        QCOMPARE(contents(QStringLiteral("guess.plx")).contains("\"key\":\"Bb\""), true);
        // A key and a capo are no reason to speak up.
        result = run({"check", "guess.plx"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out + result.err, QByteArray());

        QCOMPARE(run({"render", "guess.plx", "-o", "shapes.pdf", "--capo-shapes"}).exitCode, 0);
        QCOMPARE(run({"render", "guess.plx", "-o", "full.pdf", "--repeat-choruses",
                      "--page-break-columns"})
                     .exitCode,
                 0);
        QCOMPARE(
            run({"render", "guess.plx", "-o", "sounding.pdf", "--chords", "sounding"}).exitCode, 0);
        QCOMPARE(run({"render", "guess.plx", "-o", "default.pdf"}).exitCode, 0);
        // Under a capo the sheet prints what the player plays, unless told
        // to print the sounding chords (and then names no capo to put on).
        QCOMPARE(pdfText("shapes.pdf"),
                 QString("G Capo 3 · shapes in G, sounds in Bb G Em C D7 la la la la"));
        // Shapes are the default under a capo, so --capo-shapes changes nothing for this song.
        QCOMPARE(pdfText("default.pdf"), pdfText("shapes.pdf"));
        QCOMPARE(pdfText("sounding.pdf"),
                 QString("G Key: Bb (with capo 3: shapes in G) Bb Gm Eb F7 la la la la"));

        // A song without chords gives nothing to guess from. That is a failure of the input (1),
        // not a guess at some default key.
        write(QStringLiteral("none.plx"), "{\"lines\":[{\"lyrics\":\"x\",\"chords\":[]}]}");
        result = run({"key", "none.plx"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.contains("no key can be guessed"));
    }

    // A ChordPro file written over a capo prints the chords it was written
    // with, under "Capo 2", alone, in a book, and in its diagrams; the
    // sounding choice prints them as they sound with no capo to put on. The
    // reading commands take ChordPro as Open does.
    void capoSheetsPrintTheShapesPlayed()
    {
        write("capo.cho", "{title: Capo Song}\n{capo: 2}\n[C]Hello [G]there [Am]friend\n");
        QCOMPARE(run({"render", "capo.cho", "-o", "capo.pdf", "--diagrams", "guitar"}).exitCode, 0);
        // Each name comes twice, once over its diagram and once over the words. They are the
        // chords as typed in the file, though the last check of this test shows that the song
        // itself is taken to sound in D.
        QCOMPARE(pdfText("capo.pdf"), QString("Capo Song Capo 2 C C G G Am Am Hello there friend"));
        // The sheet's PDF is named after its song, as a printed job is.
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {path(QStringLiteral("capo.pdf"))});
        QVERIFY(pdfinfo.waitForFinished(60000));
        QVERIFY(pdfinfo.readAllStandardOutput().contains("Title:           Capo Song"));
        QCOMPARE(run({"render", "capo.cho", "-o", "sounding.pdf", "--diagrams", "guitar",
                      "--chords", "sounding"})
                     .exitCode,
                 0);
        // Two semitones up from what was typed: C, G and Am sound as D, A and Bm, and the diagrams
        // follow the printed names. The heading says that the capo is not applied, so that nobody
        // puts it on as well.
        QCOMPARE(pdfText("sounding.pdf"), QString("Capo Song Sounding chords (capo 2 not applied) "
                                                  "D D A A Bm Bm Hello there friend"));
        QCOMPARE(run({"book", "capo.cho", "-o", "capo-book.pdf", "--no-contents"}).exitCode, 0);
        QCOMPARE(pdfText("capo-book.pdf"), QString("Capo Song Capo 2 C G Am Hello there friend"));
        QCOMPARE(run({"book", "capo.cho", "-o", "capo-book.pdf", "--no-contents", "--chords",
                      "sounding"})
                     .exitCode,
                 0);
        QVERIFY(pdfText("capo-book.pdf").contains("D A Bm Hello"));
        QCOMPARE(run({"check", "capo.cho"}).exitCode, 0);
        // A time signature is kept and printed beside the tempo.
        write("metre.cho", "{title: Metre}\n{key: G}\n{time: 6/8}\n{tempo: 90}\n[G]la\n");
        QCOMPARE(run({"render", "metre.cho", "-o", "metre.pdf"}).exitCode, 0);
        QCOMPARE(pdfText("metre.pdf"), QString("Metre Key: G · 6/8 · 90 BPM G la"));
        // C shapes with a capo at fret 2 sound in D, and `key` answers with the sounding key.
        QCOMPARE(run({"key", "capo.cho"}).out, QByteArray("D\n"));
    }

    // One player's part of a song: the words alone keep their headings,
    // a chart keeps every chord in order and no word, a B-flat part is
    // written a tone up and names the concert key; an unknown part is
    // refused with the list of parts.
    void renderWritesAPlayersPart_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("text");
        QTest::newRow("lyrics") << "lyrics"
                                << "Band Key: C Verse One two three four Chorus";
        QTest::newRow("chords") << "chords"
                                << "Band Key: C Verse C F G Am Chorus";
        // A B-flat instrument sounds a tone lower than written, so its part is written two
        // semitones up: C F G Am becomes D G A Bm. The heading keeps the concert key C next to the
        // written key D.
        QTest::newRow("bb") << "bb"
                            << QString::fromUtf8("Band Part for B♭ instruments · concert key C "
                                                 "Key: D Verse D G A Bm One two three four Chorus");
        // Three semitones down for a capo at fret 3: C F G Am becomes A D E F#m, while the heading
        // says that it still sounds in C.
        QTest::newRow("capo") << "capo-3"
                              << QString::fromUtf8("Band Capo 3 · shapes in A, sounds "
                                                   "in C Verse A D E F#m One "
                                                   "two three four Chorus");
    }
    void renderWritesAPlayersPart()
    {
        QFETCH(QString, part);
        QFETCH(QString, text);
        write(QStringLiteral("band.cho"), "{title: Band}\n{key: C}\n{start_of_verse: Verse}\n"
                                          "[C]One [F]two [G]three [Am]four\n{end_of_verse}\n"
                                          "{chorus}\n");
        QCOMPARE(run({"render", "band.cho", "-o", "part.pdf", "--part", part}).exitCode, 0);
        // The words of the page (pdftotext may read a row of chords out of
        // order; the order is the core's to keep).
        QStringList got = pdfText("part.pdf").split(u' ');
        QStringList want = text.split(u' ');
        got.sort();
        want.sort();
        QCOMPARE(got, want);
    }
    // A singer's book: no chord in it; an unknown part is refused.
    void bookOfAPart()
    {
        write(QStringLiteral("one.cho"), "{title: One}\n[C]Harbour [G]lights\n");
        write(QStringLiteral("two.cho"), "{title: Two}\n[Am]Silver [F]road\n");
        QCOMPARE(
            run({"book", "one.cho", "two.cho", "-o", "words.pdf", "--part", "lyrics"}).exitCode, 0);
        const QString words = pdfText("words.pdf");
        QVERIFY(words.contains(QStringLiteral("Harbour lights")));
        QVERIFY(words.contains(QStringLiteral("Silver road")));
        // The spaces on both sides keep "C" from matching inside a word, and the space added at
        // the end lets a chord that is the last thing on the page match too.
        for (const char *chord : {" C ", " G ", " Am ", " F "})
            QVERIFY2(!(words + u' ').contains(QString::fromLatin1(chord)), chord);
        QCOMPARE(run({"book", "one.cho", "-o", "x.pdf", "--part", "oboe"}).exitCode, 2);
        // A book in one face, every song's chords plain.
        QCOMPARE(run({"book", "one.cho", "two.cho", "-o", "serif.pdf", "--font", "serif",
                      "--chord-style", "plain"})
                     .exitCode,
                 0);
        // The bold face is asked for as well as the regular one, so the whole book follows --font
        // and not just its lyrics.
        QVERIFY(pdfFonts("serif.pdf").contains(QStringLiteral("NotoSerif-Regular")));
        QVERIFY(pdfFonts("serif.pdf").contains(QStringLiteral("NotoSerif-Bold")));
        QCOMPARE(run({"book", "one.cho", "-o", "x.pdf", "--font", "comic"}).exitCode, 2);
    }

    // A book for each part in one run, into a folder; a part no one knows
    // or a file for the folder is refused before anything is written.
    void booksOfSeveralParts()
    {
        write(QStringLiteral("one.cho"), "{title: One}\n[C]Harbour [G]lights\n");
        write(QStringLiteral("two.cho"), "{title: Two}\n[Am]Silver [F]road\n");
        // "lyrics" is named twice and written once: the output has one line for each part, in the
        // order first named. Three pages are the contents and one for each song.
        const Run made =
            run({"book", "one.cho", "two.cho", "--parts", "lyrics,chords,lyrics", "-o", "parts"});
        QCOMPARE(made.exitCode, 0);
        QCOMPARE(made.out, QByteArray("lyrics: pages: 3\nchords: pages: 3\n"));
        const QString words = pdfText("parts/lyrics.pdf");
        QVERIFY(words.contains(QStringLiteral("Harbour lights")) && !words.contains(u" Am "));
        const QString chart = pdfText("parts/chords.pdf");
        QVERIFY(chart.contains(QStringLiteral("C G")) && chart.contains(QStringLiteral("Am F")));
        QVERIFY(!chart.contains(QStringLiteral("Harbour")));
        QCOMPARE(QDir(path(QStringLiteral("parts"))).entryList(QDir::Files),
                 (QStringList{"chords.pdf", "lyrics.pdf"}));

        // Three refusals that come before any writing: an unknown part after a known one, a file
        // where the folder should go, and --part together with --parts. The folder "more" must not
        // exist afterwards, not even with the part that was valid.
        QCOMPARE(run({"book", "one.cho", "--parts", "lyrics,oboe", "-o", "more"}).exitCode, 2);
        QCOMPARE(run({"book", "one.cho", "--parts", "lyrics", "-o", "one.cho"}).exitCode, 2);
        QCOMPARE(
            run({"book", "one.cho", "--parts", "lyrics", "--part", "bb", "-o", "more"}).exitCode,
            2);
        QVERIFY(!QFile::exists(path(QStringLiteral("more"))));
    }

    void unknownPartsAndStylesAreRefused()
    {
        write(QStringLiteral("band.cho"), "{title: Band}\n[C]One\n");
        const Run result = run({"render", "band.cho", "-o", "tuba.pdf", "--part", "tuba"});
        QCOMPARE(result.exitCode, 2);
        // The message lists the names that would work; a new part has to be added to this text
        // too.
        QVERIFY(result.err.contains("full, lyrics, chords, bb, eb, f, capo-N, keys"));
        QVERIFY(!QFile::exists(path(QStringLiteral("tuba.pdf"))));
        // The same for a chord style; plain chords print as their names.
        QCOMPARE(run({"render", "band.cho", "-o", "bold.pdf", "--chord-style", "bold"}).exitCode,
                 2);
        QCOMPARE(run({"render", "band.cho", "-o", "plain.pdf", "--chord-style", "plain"}).exitCode,
                 0);
        QCOMPARE(pdfText("plain.pdf"), QString("Band C One"));
    }

    // The words and chords in the face asked for (tablature stays
    // monospaced); a face the system lacks gives the monospaced one and a
    // note; a face no one knows is refused.
    void renderInAFace_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("fonts");
        QTest::newRow("mono") << "mono" << QStringList{"MPLUS1Code-Regular"};
        // The second font is there because of the tablature in the test song, which keeps the
        // monospaced face so that its columns line up. In the mono row the same font does both
        // jobs and is listed once.
        QTest::newRow("sans") << "sans" << QStringList{"NotoSans-Regular", "MPLUS1Code-Regular"};
        QTest::newRow("serif") << "serif" << QStringList{"NotoSerif-Regular", "MPLUS1Code-Regular"};
    }
    void renderInAFace()
    {
        QFETCH(QString, face);
        QFETCH(QStringList, fonts);
        write(QStringLiteral("tabbed.cho"), "{title: Tabbed}\n[C]Harbour [G]lights\n"
                                            "{start_of_tab}\ne|---0---|\n{end_of_tab}\n");
        QCOMPARE(run({"render", "tabbed.cho", "-o", "face.pdf", "--font", face}).exitCode, 0);
        QCOMPARE(pdfFonts("face.pdf"), fonts);
        QCOMPARE(pdfText("face.pdf"), QString("Tabbed C G Harbour lights e|---0---|"));
    }
    void missingAndUnknownFaces()
    {
        write(QStringLiteral("one.cho"), "{title: One}\n[C]Harbour\n");
        // A font set-up with no fonts in it: no Noto Sans.
        write(QStringLiteral("empty-fonts.conf"),
              "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + path("fc-cache").toUtf8() +
                  "</cachedir></fontconfig>\n");
        // FONTCONFIG_FILE points the font search of this one run at a set-up without any font
        // folders. The run must still end with 0 and readable text, so the monospaced face does
        // not depend on the fonts installed.
        QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
        bare.insert(QStringLiteral("FONTCONFIG_FILE"), path(QStringLiteral("empty-fonts.conf")));
        const Run missing = run({"render", "one.cho", "-o", "one.pdf", "--font", "sans"}, {}, bare);
        QCOMPARE(missing.exitCode, 0);
        QVERIFY2(missing.err.contains("Noto Sans is not installed; the sheet is set in the "
                                      "monospaced font."),
                 missing.err.constData());
        QCOMPARE(pdfText("one.pdf"), QString("One C Harbour"));
        // An unknown face differs from a missing one: it is a wrong command line, so the run ends
        // with 2 and writes no sheet.
        const Run unknown = run({"render", "one.cho", "-o", "two.pdf", "--font", "comic"});
        QCOMPARE(unknown.exitCode, 2);
        QVERIFY(unknown.err.contains("--font must be mono, sans or serif, not 'comic'"));
        QVERIFY(!QFile::exists(path(QStringLiteral("two.pdf"))));
    }

    // Chords named as degrees of the song's key; a song without a key has
    // none to count from.
    void renderNamesChordsAsDegrees()
    {
        write(QStringLiteral("four.cho"),
              "{title: Four}\n{key: G}\n[G]One [C]two [D]three [Em]four\n");
        QCOMPARE(run({"import", "four.cho", "-o", "four.plx"}).exitCode, 0);
        QCOMPARE(run({"render", "four.plx", "-o", "n.pdf", "--chords", "numbers"}).exitCode, 0);
        // Counted from G, the chords G, C, D and Em are degrees 1, 4, 5 and 6, with an "m" for
        // minor. Roman numerals show the minor chord in small letters instead, as vi.
        QCOMPARE(pdfText("n.pdf"), QString("Four Key: G 1 4 5 6m One two three four"));
        QCOMPARE(run({"render", "four.plx", "-o", "r.pdf", "--chords", "roman"}).exitCode, 0);
        QCOMPARE(pdfText("r.pdf"), QString("Four Key: G I IV V vi One two three four"));
        write(QStringLiteral("nokey.plx"),
              "{\"lines\":[{\"lyrics\":\"x\",\"chords\":[{\"symbol\":\"G\",\"charIndex\":0}]}]}");
        // "roman" is a valid choice but this song has no key to count from, so the status is 1. An
        // unknown way of naming, below, gives 2.
        const Run result = run({"render", "nokey.plx", "-o", "k.pdf", "--chords", "roman"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.err.contains("the song has no key"));
        QCOMPARE(run({"render", "four.plx", "-o", "x.pdf", "--chords", "nashville"}).exitCode, 2);
        QCOMPARE(run({"render", "four.plx", "-o", "d.pdf", "--diagrams", "guitar"}).exitCode, 0);
        const QString withDiagrams = pdfText("d.pdf");
        for (const char *name : {"G", "C", "D", "Em"})
            QVERIFY(withDiagrams.count(QString::fromLatin1(name)) >= 2); // diagram and chord
        QCOMPARE(run({"render", "four.plx", "-o", "d.pdf", "--diagrams", "banjo"}).exitCode, 2);
        QCOMPARE(run({"render", "four.plx", "-o", "d.pdf", "--diagrams-at", "left"}).exitCode, 2);
        // A place alone draws them for the guitar.
        QCOMPARE(run({"render", "four.plx", "-o", "d.pdf", "--diagrams-at", "right"}).exitCode, 0);
        // Diagrams at the right are read by pdftotext in another order than those at the default
        // place, so the two sheets are compared as sorted words.
        const auto words = [](const QString &text) {
            QStringList list = text.split(u' ');
            list.sort();
            return list;
        };
        QCOMPARE(words(pdfText("d.pdf")), words(withDiagrams));
        // A song that asks for diagrams itself; "none" leaves them out.
        write(QStringLiteral("asks.plx"),
              "{\"instrument\":\"ukulele\",\"lines\":[{\"lyrics\":\"x\",\"chords\":"
              "[{\"symbol\":\"Am\",\"charIndex\":0}]}],\"diagrams\":\"bottom\"}");
        // The diagram follows the song's own "bottom", so its Am comes after the lyric "x". With
        // --diagrams none the command line wins over the song, and just the chord above the lyric
        // is left.
        QCOMPARE(run({"render", "asks.plx", "-o", "a.pdf"}).exitCode, 0);
        QCOMPARE(pdfText("a.pdf"), QString("(Untitled) Am x Am"));
        QCOMPARE(run({"render", "asks.plx", "-o", "a.pdf", "--diagrams", "none"}).exitCode, 0);
        QCOMPARE(pdfText("a.pdf"), QString("(Untitled) Am x"));
    }

    // A set: its list on one page for the floor, and its songs as a book in
    // its order, each in the set's key; a missing song named, the rest
    // written (exit 2); the set's own file never an output.
    void setListAndSetBook()
    {
        write("z.cho", "{title: Zephyr}\n{key: G}\n[G]Grace [C]so sweet\n");
        write("a.cho", "{title: Amazing Grace}\n{key: G}\n[G]Amazing grace\n");
        // The first entry asks for A although its file is in G, and lasts 200 seconds, which is
        // 3:20. The second names a file that does not exist, and the third has a capo but no key
        // or duration.
        write("gig.plxset", "{\"name\":\"Friday\",\"date\":\"2026-12-24\",\"entries\":["
                            "{\"path\":\"z.cho\",\"key\":\"A\",\"note\":\"start slow\","
                            "\"duration\":200},{\"path\":\"gone.plx\"},"
                            "{\"path\":\"a.cho\",\"capo\":2}]}");
        Run list = run({"set-list", "gig.plxset", "-o", "list.pdf"});
        // Status 2 here does not mean that nothing was done: the list is written and the missing
        // song is named both on the error output and on the page, where it keeps its number 2.
        QCOMPARE(list.exitCode, 2);
        QVERIFY2(saysLine(list.err, "gone.plx: cannot read"), list.err.constData());
        const QString floor = pdfText("list.pdf");
        for (const QString &said :
             {QString("Friday 2026-12-24 1. Zephyr \u2014 A \u00B7 3:20 start slow"),
              QString("2. gone (cannot read '%1': No such file or directory) 3. Amazing Grace")
                  .arg(path("gone.plx")),
              QString("G \u00B7 capo 2"), QString("Total 3:20")})
            QVERIFY2(floor.contains(said), qPrintable(floor));
        Run book = run({"book", "--set", "gig.plxset", "-o", "set.pdf", "--no-contents"});
        QCOMPARE(book.exitCode, 2);
        const QString text = pdfText("set.pdf");
        // Set order (not title order), Zephyr moved to A.
        QVERIFY2(text.indexOf("Zephyr") < text.indexOf("Amazing Grace"), qPrintable(text));
        // G and C moved up two semitones to the set's key A. The song file itself is in G, so this
        // change belongs to the book.
        QVERIFY2(text.contains("A D Grace so sweet"), qPrintable(text));
        QCOMPARE(run({"set-list", "gig.plxset", "-o", "gig.plxset"}).exitCode, 2);
        QVERIFY(contents("gig.plxset").startsWith("{\"name\":\"Friday\""));
        // JSON that parses but holds an impossible fret. The message points to the place inside
        // the file, and the status is 1 because no list can be made at all.
        write("bad.plxset", "{\"entries\":[{\"path\":\"a.cho\",\"capo\":40}]}");
        Run bad = run({"set-list", "bad.plxset", "-o", "bad.pdf"});
        QCOMPARE(bad.exitCode, 1);
        QVERIFY2(saysLine(bad.err, "plimsy-chord: 'bad.plxset' is not a set file: "
                                   "\"entries[0].capo\" is not a fret"),
                 bad.err.constData());
    }

    // A book of song files, ChordPro files and a chart, with a broken file:
    // written with problems (exit 2), contents in title order with links,
    // an outline entry per song at its first page, every page after the
    // first numbered; --strict writes nothing.
    void bookOfManySongs()
    {
        // Writes a song of `lines` equal lines, each with one chord, so the number of lines sets
        // the number of pages. Title and lyric go in unescaped.
        const auto plx = [this](const QString &name, const QString &title, int lines,
                                const QString &lyric = QStringLiteral("la la la")) {
            QByteArray song = "{\"title\":\"" + title.toUtf8() + "\",\"lines\":[";
            for (int i = 0; i < lines; ++i)
                song += QByteArray(i ? "," : "") + "{\"lyrics\":\"" + lyric.toUtf8() +
                        "\",\"chords\":[{\"symbol\":\"C\",\"charIndex\":0}]}";
            write(name, song + "]}");
        };
        plx("long.plx", "Zephyr Road", 80); // three pages
        plx("b.plx", "The Banks of Ohio", 3, "Привет мир सबको नमस्ते");
        plx("c.plx", "Cotton Eye Joe", 3);
        write("d.cho", "{title: Danny Boy}\n{artist: Weatherly}\nVerse 1:\n[C]Oh Danny [G]boy\n");
        write("a.cho", "{title: Amazing Grace}\n[G]Amazing grace\n");
        // A chart as plain text: its first line, followed by an empty one, is expected as the
        // title "Early One Morning".
        write("e.txt", "Early One Morning\n\nC       G\nEarly one morning\n");
        write("broken.plx", "{broken");
        const QStringList files{"long.plx", "b.plx", "c.plx",     "d.cho",
                                "a.cho",    "e.txt", "broken.plx"};
        Run result =
            run(QStringList{"book"} + files +
                QStringList{"-o", "book.pdf", "--title", "Campfire", "--author", "Camp Leader"});
        // The broken file costs the book one song and turns the status to 2, but the PDF is
        // written and is checked from here on. Only --strict, further down, makes it a failure
        // with nothing written.
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(saysLine(result.err, "broken.plx: not a song file"), result.err.constData());
        QProcess check;
        // qpdf reads the structure of the whole file, so this catches damage that a text
        // extraction might pass over.
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path("book.pdf")});
        QVERIFY(check.waitForFinished(60000));
        QCOMPARE(check.exitCode(), 0);
        // The title and the author: on the title page and the document's.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path("book.pdf")});
        QVERIFY(info.waitForFinished(60000));
        const QByteArray infoText = info.readAllStandardOutput();
        QVERIFY2(saysLine(infoText, "Title:           Campfire"), infoText.constData());
        QVERIFY2(saysLine(infoText, "Author:          Camp Leader"), infoText.constData());

        // The contents (page 2): six titles by title order, "The" and case
        // ignored, each with its first page; each line a link.
        const auto pageText = [this](int page) {
            QProcess text;
            text.start(QStringLiteral("pdftotext"),
                       {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                        QString::number(page), QStringLiteral("-layout"), path("book.pdf"),
                        QStringLiteral("-")});
            text.waitForFinished(60000);
            // Without the form feed that ends the page.
            return QString::fromUtf8(text.readAllStandardOutput()).remove(u'\f');
        };
        QVERIFY(pageText(1).contains("Camp Leader"));
        const QStringList contentsLines = pageText(2).split(u'\n', Qt::SkipEmptyParts);
        const QStringList order{"Amazing Grace", "The Banks of Ohio", "Cotton Eye Joe",
                                "Danny Boy",     "Early One Morning", "Zephyr Road"};
        // With the title on page 1 and the contents on page 2, the six songs start on pages 3 to
        // 8. The three-page song sorts last and fills pages 8 to 10, so it moves no other song.
        const QList<int> firstPages{3, 4, 5, 6, 7, 8};
        qsizetype at = 0;
        for (const QString &line : contentsLines) {
            // `at` moves on only when the next expected title comes up, so headings and other
            // lines are passed over while a title missing or out of order stops it, and the
            // comparison with order.size() fails.
            if (at < order.size() && line.trimmed().startsWith(order[at])) {
                QVERIFY2(line.trimmed().endsWith(QString::number(firstPages[at])),
                         qPrintable(line));
                ++at;
            }
        }
        QCOMPARE(at, order.size());
        // Counts the link annotations in the raw bytes of the file, one for each title in the
        // contents.
        QCOMPARE(contents(QStringLiteral("book.pdf")).count("/Subtype /Link"), 6);
        // The outline: each song at its first page.
        QProcess json;
        json.start(QStringLiteral("qpdf"), {QStringLiteral("--json"), path("book.pdf")});
        QVERIFY(json.waitForFinished(60000));
        const QJsonArray outline =
            QJsonDocument::fromJson(json.readAllStandardOutput())["outlines"].toArray();
        // Two entries at the top, the contents and a group that holds the songs. A book without
        // contents has the group as its first entry, which the spread check below relies on.
        QCOMPARE(outline.size(), 2);
        QCOMPARE(outline[0]["title"].toString(), QString("Contents"));
        const QJsonArray songs = outline[1]["kids"].toArray();
        QCOMPARE(songs.size(), 6);
        for (qsizetype i = 0; i < songs.size(); ++i) {
            QCOMPARE(songs[i]["title"].toString(), order[i]);
            QCOMPARE(songs[i]["destpageposfrom1"].toInt(), firstPages[i]);
        }
        // Every page after the first carries its number; the long song's
        // later pages its title; every script copies out as typed.
        for (int page = 2; page <= 10; ++page) {
            const QStringList lines = pageText(page).split(u'\n', Qt::SkipEmptyParts);
            QVERIFY2(!lines.isEmpty() && lines.last().trimmed() == QString::number(page),
                     qPrintable(QString::number(page)));
        }
        QVERIFY(pageText(9).contains("Zephyr Road"));
        QVERIFY(pageText(4).contains("Привет мир सबको नमस्ते"));

        // Every song on a right-hand page: a blank page before the song after
        // the three-page one.
        result =
            run(QStringList{"book"} + files +
                QStringList{"-o", "right.pdf", "--title", "Campfire", "--start", "right-page"});
        QCOMPARE(result.exitCode, 2);
        QProcess rightJson;
        rightJson.start(QStringLiteral("qpdf"), {QStringLiteral("--json"), path("right.pdf")});
        QVERIFY(rightJson.waitForFinished(60000));
        const QJsonArray rightOutline =
            QJsonDocument::fromJson(rightJson.readAllStandardOutput())["outlines"].toArray();
        const QJsonArray rightSongs = rightOutline[1].toObject()["kids"].toArray();
        QList<int> rightPages;
        for (const QJsonValue &song : rightSongs)
            rightPages.append(song["destpageposfrom1"].toInt());
        // Right-hand pages are the odd ones. A one-page song on page 3 leaves page 4 blank, so the
        // starts are two apart.
        QCOMPARE(rightPages, (QList<int>{3, 5, 7, 9, 11, 13}));

        // Indexes of first lines and of artists after the songs, in the
        // outline, their lines links too.
        result = run(QStringList{"book", "d.cho", "a.cho", "e.txt", "-o", "index.pdf", "--index",
                                 "first-lines,artists"});
        QCOMPARE(result.exitCode, 0);
        QProcess indexText;
        indexText.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("5"),
                                                      path("index.pdf"), QStringLiteral("-")});
        QVERIFY(indexText.waitForFinished(60000));
        const QString indexes = QString::fromUtf8(indexText.readAllStandardOutput()).simplified();
        QVERIFY2(indexes.startsWith("Index of First Lines Amazing grace"), qPrintable(indexes));
        // A label written as a line is no first line.
        QVERIFY(indexes.indexOf("Early one morning") < indexes.indexOf("Oh Danny boy"));
        QVERIFY(!indexes.contains("Verse 1"));
        QVERIFY(indexes.contains("Index of Artists Weatherly Danny Boy"));
        // Three links in the contents, three in the index of first lines, and one for the only
        // song that names an artist.
        QCOMPARE(contents(QStringLiteral("index.pdf")).count("/Subtype /Link"), 3 + 3 + 1);
        QCOMPARE(run({"book", "a.cho", "-o", "x.pdf", "--index", "titles"}).exitCode, 2);

        // A song of two pages on a left-hand page, facing its second.
        plx("two.plx", "Two Pages", 25);
        // Makes sure of what the next check builds on: 25 lines fill exactly two pages.
        QCOMPARE(run({"render", "two.plx", "-o", "two.pdf"}).out, QByteArray("pages: 2\n"));
        // Sorting is off, so the two-page song comes first. It needs an even page to face its
        // second one: blank page 1, the song on 2 and 3, the other on 4.
        result = run({"book", "two.plx", "c.plx", "-o", "spread.pdf", "--no-contents", "--sort",
                      "none", "--two-page-spread"});
        QCOMPARE(result.out, QByteArray("pages: 4\n")); // a blank page first
        QProcess spreadJson;
        spreadJson.start(QStringLiteral("qpdf"), {QStringLiteral("--json"), path("spread.pdf")});
        QVERIFY(spreadJson.waitForFinished(60000));
        const QJsonArray spreadSongs =
            QJsonDocument::fromJson(spreadJson.readAllStandardOutput())["outlines"]
                .toArray()[0]
                .toObject()["kids"]
                .toArray();
        QCOMPARE(spreadSongs[0]["destpageposfrom1"].toInt(), 2);
        QCOMPARE(spreadSongs[1]["destpageposfrom1"].toInt(), 4);

        // Given twice: once, with a note. Strict: nothing written.
        result = run({"book", "c.plx", "./c.plx", "-o", "twice.pdf", "--no-contents"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.err.contains("./c.plx: note: given more than once"));
        QCOMPARE(result.out, QByteArray("pages: 1\n"));
        result = run(QStringList{"book"} + files + QStringList{"-o", "strict.pdf", "--strict"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY(!QFile::exists(path("strict.pdf")));
        // Every script copies out of a book as typed, titles included.
        const QStringList scripts{"Привет мир",        "Καλημέρα κόσμε", "안녕하세요 친구",
                                  "नमस्ते दुनिया",        "สวัสดีครับ เพื่อน",   "你好世界 我爱音乐",
                                  "Go \U0001F3B8 ♯ ♭", "שלום עולם יפה"};
        QByteArray song = R"({"title":"שלום Καλημέρα","lines":[)";
        for (qsizetype i = 0; i < scripts.size(); ++i)
            song += QByteArray(i ? "," : "") + "{\"lyrics\":\"" + scripts[i].toUtf8() +
                    "\",\"chords\":[{\"symbol\":\"C\",\"charIndex\":0}]}";
        write("scripts.plx", song + "]}");
        QCOMPARE(run({"book", "scripts.plx", "-o", "scripts.pdf"}).exitCode, 0);
        QString extracted = pdfText("scripts.pdf");
        // Removes the marks that pdftotext puts around right-to-left lines; with them in place the
        // Hebrew text would not match what was typed.
        extracted.remove(QChar(0x202B)).remove(QChar(0x202C));
        for (const QString &line : scripts)
            QVERIFY2(extracted.contains(line), qPrintable(line));
        QCOMPARE(extracted.count(QStringLiteral("♯ ♭")), 1);
        // The title: in the contents, over the song, and the lyric.
        QCOMPARE(extracted.count(QStringLiteral("Καλημέρα")), 3);

        // A problem is one line, whatever the file's name holds.
        write("two\nlines.plx", "{broken");
        result = run({"book", "c.plx", "two\nlines.plx", "-o", "named.pdf"});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(saysLine(result.err, "two lines.plx: not a song file"), result.err.constData());

        // A song too long to lay out is left out like an unreadable file.
        QByteArray huge = "{\"title\":\"Huge\",\"lyricsFontSize\":200,\"lines\":[";
        // 3100 lines at a size of 200: even with three lines to a page that is 1034 pages, over
        // the limit of 1000. The book then has two pages, the contents and the short song.
        for (int i = 0; i < 3100; ++i)
            huge += QByteArray(i ? "," : "") + "{\"lyrics\":\"la\",\"chords\":[]}";
        write("huge.plx", huge + "]}");
        result = run({"book", "huge.plx", "c.plx", "-o", "huge.pdf"});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(saysLine(result.err, "huge.plx: The sheet would be more than 1000 pages"),
                 result.err.constData());
        QCOMPARE(result.out, QByteArray("pages: 2\n"));
        // The book never goes over one of its songs.
        result = run({"book", "c.plx", "-o", "c.plx"});
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.contains("is the song being read; choose another output"));
        QVERIFY(contents(QStringLiteral("c.plx")).startsWith("{\"title\""));
    }

    // The index of first lines lists words a singer sings: links, chord
    // names, notes to the player, signs and numbers are passed over.
    void firstLinesAreSungWords()
    {
        // Each line ahead of the real words is a different kind of non-lyric: a link, a key label,
        // a heading, strokes and a repeat mark under a chord, a note in brackets, and bare
        // numbers. The second song adds a row of chords and a starred heading.
        write("junk-one.cho", "{title: One}\nhttps://example.com/tab\nkey:C\nIntro:\n"
                              "[C]///  <-2x\n(stop)\n1 2 3 4\n[G]Real words here\n");
        write("junk-two.cho", "{title: Two}\nAm C G\n*Tutti Frutti:\nWop bop a loo bop\n");
        QCOMPARE(run({"book", "junk-one.cho", "junk-two.cho", "-o", "junk.pdf", "--no-contents",
                      "--index", "first-lines"})
                     .exitCode,
                 0);
        const QString text = pdfText("junk.pdf");
        const qsizetype index = text.indexOf("Index of First Lines");
        QVERIFY2(index >= 0, qPrintable(text));
        // Takes out the page numbers along with the dots and spaces that lead up to them, so only
        // titles and first lines are compared.
        QCOMPARE(text.mid(index).remove(QRegularExpression(QStringLiteral("[ .]*\\d+"))),
                 QString("Index of First Lines Real words here One Wop bop a loo bop Two"));
    }

    // A contents entry too long for its column is set smaller, or wraps
    // onto a second line; neither title nor artist is ever cut.
    void longTitlesAreSetSmallerNotCut()
    {
        QStringList files;
        // Forty entries fill more than one column of the contents, each with a title long for its
        // column; the Ruby entry is longer still, so that both remedies, smaller type and a second
        // line, are called for.
        for (int i = 0; i < 40; ++i) {
            const QString name = QStringLiteral("long-%1.cho").arg(i);
            write(name, QStringLiteral("{title: Therefore We Lift Our Hearts In Praise %1}\n"
                                       "{artist: Kenny Rogers}\n[C]la\n")
                            .arg(i)
                            .toUtf8());
            files.append(name);
        }
        const QString ruby =
            QStringLiteral("Ruby, Don't Take Your Love to Town (Live at the Grand Ole Opry, 1969)");
        write("ruby.cho", (QStringLiteral("{title: %1}\n{artist: Kenny Rogers and The First "
                                          "Edition}\n[C]la\n")
                               .arg(ruby))
                              .toUtf8());
        files.append(QStringLiteral("ruby.cho"));
        QCOMPARE(run(QStringList{"book"} + files + QStringList{"-o", "long.pdf"}).exitCode, 0);
        QProcess contentsPage;
        contentsPage.start(QStringLiteral("pdftotext"),
                           {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                            QStringLiteral("1"), path("long.pdf"), QStringLiteral("-")});
        QVERIFY(contentsPage.waitForFinished(60000));
        // This local name hides the helper contents() for the rest of the test. No character for
        // an ellipsis may occur on the page, as it would mean that a text was cut.
        const QString contents = QString::fromUtf8(contentsPage.readAllStandardOutput());
        // Every title whole, to its number, and every artist.
        QVERIFY2(!contents.contains(u'\u2026'), qPrintable(contents));
        // (Its lines read in order in the left column alone.)
        QProcess leftColumn;
        // Reads only a strip 290 wide and 842 high from the top left corner, which is roughly the
        // left half of an A4 page in points. Over the full width, lines of the two columns could
        // mix and split the wrapped title.
        leftColumn.start(QStringLiteral("pdftotext"),
                         {"-f", "1", "-l", "1", "-x", "0", "-y", "0", "-W", "290", "-H", "842",
                          path("long.pdf"), "-"});
        QVERIFY(leftColumn.waitForFinished(60000));
        const QString left = QString::fromUtf8(leftColumn.readAllStandardOutput());
        QVERIFY2(left.simplified().contains(ruby +
                                            QStringLiteral(" Kenny Rogers and The First Edition")),
                 qPrintable(left));
        // The pattern forbids a digit after the number. Without that, "Praise 1" would be found in
        // "Praise 10" and a missing entry could go unnoticed.
        for (int i = 0; i < 40; ++i)
            QVERIFY2(
                contents.contains(QRegularExpression(
                    QStringLiteral("Therefore We Lift Our Hearts In Praise %1(?!\\d)").arg(i))),
                qPrintable(contents));
    }

    // Whole collections into a folder: named after their titles, never over
    // a file that is there ("Title (2).plx"), one line per problem.
    void collectionsIntoAFolder()
    {
        // mkdir() reports failure when the folder exists, so no other test may use the names
        // "songs" or "out" at the top of the work folder.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("songs")));
        write("one.cho", "{title: Danny Boy}\n[C]Oh Danny boy\n");
        write("two.cho", "{title: Danny Boy}\n[G]Again\n");
        write("three.txt", "C\nla la\n");
        write("songs/Danny Boy.plx", "mine");
        write("bad.cho", QByteArray("\0\0\0", 3));
        Run result = run({"import", "one.cho", "two.cho", "three.txt", "bad.cho", "-d", "songs"});
        // Three of four files are written, and the unreadable one makes it 2. The song already
        // there keeps its content, so the two with the same title become (2) and (3), in the order
        // given; the chart has no title and takes its file's name.
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QByteArray("written: 3\n"));
        QVERIFY2(saysLine(result.err, "bad.cho: "), result.err.constData());
        QCOMPARE(contents("songs/Danny Boy.plx"), QByteArray("mine"));
        QVERIFY(contents("songs/Danny Boy (2).plx").contains("Oh Danny boy"));
        QVERIFY(contents("songs/Danny Boy (3).plx").contains("Again"));
        QVERIFY(QFile::exists(path("songs/three.plx")));

        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("out")));
        result = run({"export", "songs/Danny Boy (2).plx", "songs/three.plx", "--to", "chordpro",
                      "-d", "out"});
        QCOMPARE(result.exitCode, 0);
        // The name comes from the title inside the song, not from its file: "Danny Boy (2).plx" is
        // exported as "Danny Boy.cho", which is free in the new folder.
        QVERIFY(contents("out/Danny Boy.cho").startsWith("{title: Danny Boy}"));
        QVERIFY(QFile::exists(path("out/three.cho")));
        // A folder that does not exist is not created, but refused as a wrong command line.
        QCOMPARE(run({"import", "one.cho", "-d", "nowhere"}).exitCode, 2);
    }

    void renderPrintsEveryScript()
    {
        // The order matters to the checks below: the Arabic line must stay at index 9 and the line
        // with a private-use character last, since the loop leaves out the final two and index 9
        // gets a comparison of its own.
        const QStringList lines{"Привет мир",       "Καλημέρα κόσμε",    "안녕하세요 친구",
                                "नमस्ते दुनिया",       "สวัสดีครับ เพื่อน",      "你好世界 我爱音乐",
                                "うた！？〜♪ ｶﾀｶﾅ", "Go \U0001F3B8 ♯ ♭", "שלום עולם יפה",
                                "مرحبا بالعالم",    "x\uE000y"};
        QByteArray song = R"({"title":"Scripts","lines":[)";
        for (qsizetype i = 0; i < lines.size(); ++i)
            song += QByteArray(i ? "," : "") + "{\"lyrics\":\"" + lines[i].toUtf8() +
                    "\",\"chords\":[{\"symbol\":\"C\",\"charIndex\":0}]}";
        write(QStringLiteral("scripts.plx"), song + "]}");
        const Run result = run({"render", "scripts.plx", "-o", "scripts.pdf"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray("pages: 1\n"));
        // An exact comparison: only U+E000 may be reported. The machine that runs this therefore
        // needs fonts for the other scripts, or further characters appear in the note.
        QCOMPARE(result.err, QByteArray("plimsy-chord: note: No installed font has this character "
                                        "(U+E000); a box stands in its place.\n"));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {path(QStringLiteral("scripts.pdf")), "-"});
        QVERIFY(text.waitForFinished(60000));
        // pdftotext marks right-to-left lines with embedding controls.
        QString extracted = QString::fromUtf8(text.readAllStandardOutput());
        extracted.remove(QChar(0x202B)).remove(QChar(0x202C));
        // Joined Arabic letters come back as their presentation forms (the
        // fonts' own map), the same letters once normalized; the other lines
        // come back as they are.
        for (qsizetype i = 0; i + 2 < lines.size(); ++i)
            QVERIFY2(extracted.contains(lines[i]), qPrintable(lines[i]));
        QVERIFY(extracted.normalized(QString::NormalizationForm_KC).contains(lines[9]));
    }

    void renderWritesThePdfAndItsPageCount()
    {
        const Run result = run({"render", "song.plx", "-o", "sheet.pdf"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray("pages: 1\n"));
        QCOMPARE(result.err, QByteArray());
        QVERIFY(contents(QStringLiteral("sheet.pdf")).startsWith("%PDF-"));

        // The song's own margin preset is used, clamped into the table: 7 is Wide.
        write(QStringLiteral("wide.plx"),
              QByteArray(songText).replace("\"marginPreset\":1", "\"marginPreset\":7"));
        // The two songs differ only in the preset, 7 against 2. If 7 is brought down to the last
        // entry, the sheets are the same.
        write(QStringLiteral("wide-exact.plx"),
              QByteArray(songText).replace("\"marginPreset\":1", "\"marginPreset\":2"));
        QCOMPARE(run({"render", "wide.plx", "-o", "wide.pdf"}).exitCode, 0);
        QCOMPARE(run({"render", "wide-exact.plx", "-o", "wide-exact.pdf"}).exitCode, 0);
        // The creation time is part of the file and can differ between two runs, so it is cut out
        // before the comparison. Reading the bytes as Latin-1 maps each to one character, so any
        // other difference remains visible.
        const auto withoutDate = [this](const QString &name) {
            return QString::fromLatin1(contents(name))
                .remove(QRegularExpression("/CreationDate \\([^)]*\\)"));
        };
        QCOMPARE(withoutDate("wide.pdf"), withoutDate("wide-exact.pdf"));

        // Fitted to one page: the size it took is said; the song is left as it was.
        const QByteArray before = contents(QStringLiteral("song.plx"));
        const Run fitted = run({"render", "song.plx", "-o", "fitted.pdf", "--fit-pages", "1"});
        QCOMPARE(fitted.exitCode, 0);
        QVERIFY(fitted.out.startsWith("pages: 1\nlyrics size: "));
        QCOMPARE(contents(QStringLiteral("song.plx")), before);

        // A render that fails must leave an earlier sheet alone: the title in title.plx is too
        // long for a page, so the status is 1 and the old bytes stay.
        write(QStringLiteral("sheet.pdf"), "old bytes");
        QCOMPARE(run({"render", "title.plx", "-o", "sheet.pdf"}).exitCode, 1);
        QCOMPARE(contents(QStringLiteral("sheet.pdf")), QByteArray("old bytes"));
    }

    void randomizeIsSeedableAndOtherwiseVaries()
    {
        const Run seededA = run({"randomize", "song.plx", "--seed", "1234"});
        // The option stands before the song here and after it above; the result must be the same,
        // so the position of --seed does not matter.
        const Run seededB = run({"randomize", "--seed", "1234", "song.plx"});
        QCOMPARE(seededA.exitCode, 0);
        QCOMPARE(seededA.out, seededB.out);
        // Only the chord names are drawn anew; the second chord keeps its place at the "w" of
        // "world".
        QVERIFY(seededA.out.contains("\"charIndex\":6"));
        QVERIFY(seededA.out != run({"randomize", "song.plx", "--seed", "1235"}).out);

        // Two chords without a seed: equal results would need a 1-in-~10,000
        // coincidence on every one of five tries.
        bool varied = false;
        // Stops at the first pair that differs, which is nearly always the first. By the estimate
        // above, five equal pairs in a row have a chance of about 1 in 10 to the power of 20.
        for (int attempt = 0; attempt < 5 && !varied; ++attempt)
            varied = run({"randomize", "song.plx"}).out != run({"randomize", "song.plx"}).out;
        QVERIFY(varied);
    }

private:
    // Created with the test object and deleted with its contents when the object goes, so no test
    // has to clean up. initTestCase() checks that it could be made.
    QTemporaryDir m_dir;
};

// Starts the tests with a QCoreApplication, so no display is needed. The include after it is
// required because a class with Q_OBJECT is defined in a source file here, and without it the
// class's meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
