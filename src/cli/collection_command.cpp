/*
 * Turns many files into songs, or many songs into another format, inside one existing folder. The
 * whole command line is checked before the first file is touched, so a usage error leaves the
 * folder as it was. After that each file goes alone through reading, converting, naming and
 * writing, and a failure at any of these steps is reported, counted and skipped. The two counters
 * then give the closing line and the exit status.
 */
#include "collection_command.h"

#include "cli_output.h"
#include "format/song_file.h"
#include "interchange/song_import.h"
#include "io/file_access.h"
#include "io/title_file_names.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace plimsy {

namespace {

// Two names share the value 2, so a calling script cannot tell a bad command line from a partly
// failed run by status alone.
enum Status { Done = 0, DoneWithProblems = 2, BadUsage = 2 };

int refuse(const QString &message)
{
    sayLine(QStringLiteral("plimsy-chord: ") + message);
    return BadUsage;
}

// Chart and lyrics both end in .txt, so the name of an exported file does not show which of the
// two it holds.
QString extensionFor(ImportFormat format)
{
    return format == ImportFormat::ChordPro ? QStringLiteral(".cho") : QStringLiteral(".txt");
}

} // namespace

// Looks at the raw words before any parsing, since the answer decides which parser gets them.
// `import a.txt -o b.plx` yields false and stays with the single-file command.
bool CollectionCommand::wanted(const QStringList &arguments)
{
    const QString command = arguments.value(1);
    if (command != u"import" && command != u"export")
        return false;
    for (const QString &argument : arguments) {
        if (argument == u"-d" || argument == u"--directory" || argument.startsWith(u"--directory="))
            return true;
    }
    return false;
}

int CollectionCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption directoryOption({QStringLiteral("d"), QStringLiteral("directory")}, {},
                                             QStringLiteral("DIR"));
    const QCommandLineOption fromOption(QStringLiteral("from"), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption toOption(QStringLiteral("to"), {}, QStringLiteral("FORMAT"));
    parser.addOptions({directoryOption, fromOption, toOption});
    // parse() hands errors back, where process() would print them and end the program itself.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    const bool importing = arguments.value(1) == u"import";
    // The command is the first positional argument, as it stands ahead of the options, so mid(1)
    // leaves just the files.
    const QStringList files = parser.positionalArguments().mid(1);
    if (files.isEmpty())
        return refuse(QStringLiteral("'%1' needs files").arg(arguments.value(1)));
    // value() would quietly take the last of several values, so a repeated option is refused. The
    // last name is the long one, which makes the message say --directory for -d.
    for (const QCommandLineOption &once : {directoryOption, fromOption, toOption}) {
        if (parser.values(once).size() > 1)
            return refuse(QStringLiteral("--%1 is given more than once").arg(once.names().last()));
    }
    const QString folder = parser.value(directoryOption);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return refuse(QStringLiteral("-d needs a folder that exists, not '%1'").arg(folder));
    // Stays empty for an import without --from. An export cannot get past the checks below without
    // it, which the loop relies on when it dereferences the format.
    std::optional<ImportFormat> format;
    if (importing) {
        if (parser.isSet(toOption))
            return refuse(QStringLiteral("'import' takes no --to option"));
        if (parser.isSet(fromOption)) {
            format = importFormatNamed(parser.value(fromOption));
            if (!format)
                return refuse(QStringLiteral("--from must be chordpro, chart or lyrics, not '%1'")
                                  .arg(parser.value(fromOption)));
        }
    } else {
        if (parser.isSet(fromOption))
            return refuse(QStringLiteral("'export' takes no --from option"));
        format = importFormatNamed(parser.value(toOption));
        if (!format)
            return refuse(QStringLiteral("'export' needs --to chordpro, chart or lyrics"));
    }

    int problems = 0;
    int writtenCount = 0;
    for (const QString &file : files) {
        std::optional<Song> song;
        QByteArray bytes;
        if (importing) {
            const FileReadResult read = readWholeFile(file);
            if (!read.ok()) {
                sayLine(QStringLiteral("%1: %2").arg(file, read.error));
                ++problems;
                continue;
            }
            SongImport import = importSong(read.bytes, file, format);
            if (!import.song) {
                sayLine(QStringLiteral("%1: %2").arg(file, import.error));
                ++problems;
                continue;
            }
            // A note does not count as a problem: the file is still written and the status can
            // still be 0.
            if (!import.notes.isEmpty())
                sayLine(QStringLiteral("%1: note: %2").arg(file, import.notes.sentence()));
            song = std::move(import.song);
            // The text that importSong made along with the song is written as it is, and the song
            // itself is needed below just for its title.
            bytes = std::move(import.songText);
        } else {
            SongLoadResult loaded = loadSongFile(file);
            if (!loaded.song) {
                sayLine(QStringLiteral("%1: %2").arg(file, loaded.error));
                ++problems;
                continue;
            }
            song = std::move(loaded.song);
            bytes = exportSong(*song, *format);
        }
        // Named after the title, else after the file it came from.
        const QString name =
            fileNameForTitle(song->title, fileNameForTitle(QFileInfo(file).completeBaseName(),
                                                           QStringLiteral("Untitled")));
        // The folder's present content decides the final name, so two songs titled "Home" in one
        // run do not overwrite each other.
        const FreeNameWrite written = writeUnderFreeName(
            folder, name, importing ? QStringLiteral(".plx") : extensionFor(*format), bytes);
        if (!written.error.isEmpty()) {
            sayLine(
                QStringLiteral("%1: cannot write '%2': %3").arg(file, written.path, written.error));
            ++problems;
            continue;
        }
        ++writtenCount;
    }
    // With three files of which one cannot be read, this prints "written: 2" and the status is 2.
    writeToStream(stdout, "written: " + QByteArray::number(writtenCount) + '\n');
    // Any file that could not be done, even every one, is told by status 2.
    return problems > 0 ? DoneWithProblems : Done;
}

} // namespace plimsy
