/*
 * Reads a set file, then the songs it names one at a time, and turns both into a PDF. A song that
 * fails only marks its own entry and is counted, while a set that cannot be loaded, a sheet that
 * cannot be built or a file that cannot be written ends the command. The output path is compared
 * with every file about to be read, and it is written only once the complete PDF is in memory.
 */
#include "set_list_command.h"

#include "book/set_list_sheet.h"
#include "book/set_songs.h"
#include "book/songbook_sources.h"
#include "cli_output.h"
#include "format/set_list_file.h"
#include "io/file_access.h"
#include "io/file_identity.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/chord_sheet_pdf.h"

#include <QCommandLineParser>

namespace plimsy {

namespace {

// Also used while the songs are being read, when the output turns out to be one of them.
int refuse(const QString &message)
{
    sayLine(QStringLiteral("plimsy-chord: ") + message);
    return SetListCommand::BadUsage;
}

} // namespace

QString SetListCommand::helpText()
{
    return QStringLiteral("Usage: plimsy-chord set-list SET.plxset -o LIST.pdf\n"
                          "\n"
                          "Prints a set's list for the floor on one page in large type: the\n"
                          "set's name, date and venue, each song numbered with the key and capo\n"
                          "it is played in, its time and the entry's note, and the total time.\n"
                          "A song that cannot be read is listed with its reason and named on\n"
                          "standard error; the list is written and the exit status is 2.\n");
}

int SetListCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Lets -output PATH mean --output PATH instead of -o with the value "utput".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")}, {},
                                          QStringLiteral("PATH"));
    parser.addOptions({helpOption, outputOption});
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(helpOption)) {
        writeToStream(stdout, helpText().toUtf8());
        return Written;
    }
    const QStringList operands = parser.positionalArguments().mid(1); // after "set-list"
    if (operands.size() != 1)
        return refuse(QStringLiteral("'set-list' needs one set file (see plimsy-chord set-list "
                                     "--help)"));
    // values() gathers both spellings, so "-o A --output B" counts as two and is refused, as is
    // leaving the option out.
    if (parser.values(outputOption).size() != 1)
        return refuse(QStringLiteral("'set-list' needs -o LIST.pdf, once"));
    const QString setFile = operands.first();
    const QString output = parser.value(outputOption);
    // Checked before anything is read or written, because writing the list would replace the set.
    if (isSameFile(output, setFile))
        return refuse(
            QStringLiteral("'%1' is the set being read; choose another output").arg(output));

    const SetListLoadResult loaded = loadSetListFile(setFile);
    // `error` is read only when there is no set.
    if (!loaded.set) {
        sayLine(QStringLiteral("plimsy-chord: ") + loaded.error);
        return BadInput;
    }
    QList<SetListSong> songs;
    int problems = 0;
    // Each entry adds exactly one SetListSong, readable or not, so songs[i] belongs to entries[i]
    // when both go to setListSheet(). Skipping a failed entry would shift the ones after it.
    for (const SetEntry &entry : loaded.set->entries) {
        const QString path = setEntryFilePath(setFile, entry.path);
        // The songs' paths are known only from the loaded set, so this check cannot be made
        // earlier. Returning here leaves the output unwritten, though problems of earlier entries
        // may already have been said.
        if (isSameFile(output, path))
            return refuse(
                QStringLiteral("'%1' is a song of the set; choose another output").arg(output));
        // Asked before reading: a refused path is not passed to readSongbookSources(), and its
        // refusal becomes the song's problem.
        const std::optional<QString> refused = setEntryRefusal(path);
        const SongbookSources read = refused ? SongbookSources() : readSongbookSources({path});
        SetListSong song;
        if (refused) {
            song.problem = *refused;
            sayLine(QStringLiteral("%1: %2").arg(entry.path, song.problem));
            ++problems;
        } else if (read.songs.isEmpty()) {
            // A source may give neither a song nor a problem; the entry still needs a reason to
            // show.
            song.problem = read.problems.isEmpty() ? QStringLiteral("cannot be read")
                                                   : read.problems.first().second;
            sayLine(QStringLiteral("%1: %2").arg(entry.path, song.problem));
            ++problems;
        } else {
            // A reference into `read`, which lasts only for this pass, so what the list needs is
            // copied out.
            const Song &own = read.songs.first().song;
            song.title = own.title;
            song.key = own.key;
            song.capo = own.capo;
        }
        songs.append(song);
    }
    ChordSheetPdf pdf;
    // Building the sheet and laying it out may both throw ChordSheetError, so both stand inside.
    // Other exceptions pass on to the caller.
    try {
        const Song sheet = setListSheet(*loaded.set, songs);
        pdf = buildChordSheetPdfBytes(sheet, PdfLayoutSettings::fromSong(sheet));
    } catch (const ChordSheetError &error) {
        sayLine(QStringLiteral("plimsy-chord: the list could not be made: %1")
                    .arg(QString::fromUtf8(error.what())));
        return BadInput;
    }
    // Replaces the output in one step, so a failed write does not leave half a PDF there.
    if (const QString failure = writeFileAtomically(output, pdf.bytes); !failure.isEmpty()) {
        sayLine(QStringLiteral("plimsy-chord: ") + failure);
        return BadInput;
    }
    writeToStream(stdout, "pages: " + QByteArray::number(pdf.pageCount) + '\n');
    // With five entries of which two cannot be read, the list still has five and the status is 2.
    return problems > 0 ? WrittenWithProblems : Written;
}

} // namespace plimsy
