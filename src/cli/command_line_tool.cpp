/*
 * Runs one plimsy-chord command and turns its outcome into an exit status. Commands with a syntax
 * of their own are passed on first; the rest are parsed into a CliInvocation and sent to one
 * handler each. A handler usually reads the song, changes or converts it in memory, and only then
 * writes the result, so a song that cannot be read never leads to output. Results go to standard
 * output or the -o file, while errors and notes go to standard error, which keeps piped output
 * free of messages.
 */
#include "command_line_tool.h"

#include "book_command.h"
#include "cli_invocation.h"
#include "cli_output.h"
#include "collection_command.h"
#include "format/song_file.h"
#include "format/song_json_text.h"
#include "interchange/song_file_reader.h"
#include "interchange/song_import.h"
#include "io/file_access.h"
#include "io/file_identity.h"
#include "library_command.h"
#include "set_list_command.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/chord_sheet_pdf.h"
#include "sheet/sheet_part.h"
#include "text/lyrics_text.h"
#include "theory/chord_tones.h"
#include "theory/fingering_finder.h"
#include "theory/key_detection.h"
#include "theory/key_spelling.h"
#include "theory/music_theory.h"
#include "theory/qt_random_source.h"
#include "theory/song_fingering.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <QRegularExpression>

namespace plimsy {

namespace {

// A song as Open reads it: a song file as itself, a ChordPro file or a
// chord chart brought in (what it left out said once, as `import` says it).
SongLoadResult readSong(const QString &path)
{
    // Repacks the reader's result so that the handlers have one test for failure, an empty song,
    // with the reason in error.
    SongFileRead read = readSongFile(path);
    SongLoadResult loaded;
    loaded.song = std::move(read.song);
    loaded.error = read.error;
    loaded.keptCopy = read.keptCopy;
    if (loaded.song && read.imported && !read.notes.isEmpty())
        sayLine(QStringLiteral("plimsy-chord: note: %1").arg(read.notes.sentence()));
    return loaded;
}

} // namespace

// The order matters: the words "import" and "export" also belong to single-file commands, so the
// test for a collection has to come before the general parser sees them.
int CommandLineTool::run(const QStringList &arguments)
{
    // A book takes any number of files and options of its own.
    if (arguments.value(1) == u"book")
        return BookCommand::run(arguments);
    if (arguments.value(1) == u"set-list")
        return SetListCommand::run(arguments);
    if (arguments.value(1) == u"library")
        return LibraryCommand::run(arguments);
    // So does a whole collection imported or exported into a folder.
    if (CollectionCommand::wanted(arguments))
        return CollectionCommand::run(arguments);
    const CliInvocation invocation = CliInvocation::parse(arguments);
    switch (invocation.action) {
    case CliInvocation::Action::ShowHelp:
        writeToStream(stdout, CliInvocation::helpText().toUtf8());
        return Success;
    case CliInvocation::Action::ShowVersion:
        // The version macro has to be a string literal, because it is joined to its neighbours at
        // compile time.
        writeToStream(stdout, QByteArrayLiteral("plimsy-chord " PLIMSY_VERSION "\n"));
        return Success;
    case CliInvocation::Action::UsageError:
        return fail(BadUsage, invocation.usageError);
    case CliInvocation::Action::RunCommand:
        break;
    }
    return runCommand(invocation);
}

// Handlers index the operands and some options without checking them, so this may be called only
// with an invocation that the parser accepted as RunCommand.
int CommandLineTool::runCommand(const CliInvocation &invocation)
{
    const QString &command = invocation.command;
    // An output that is the file being read would destroy it (a song
    // turned into its own PDF); only the commands that exist to change the
    // song may write it back over itself.
    const bool changesTheSong = command == u"transpose" || command == u"randomize";
    // Done here, ahead of the dispatch, so that it covers each handler and nothing has been read
    // or written yet. `render a.plx -o a.plx` ends with BadUsage, while `transpose a.plx 2 -o
    // a.plx` goes on.
    if (invocation.outputPath && !changesTheSong && !invocation.operands.isEmpty() &&
        isSameFile(*invocation.outputPath, invocation.operands.at(0)))
        return fail(BadUsage, QStringLiteral("'%1' is the song being read; choose another output")
                                  .arg(*invocation.outputPath));
    if (command == u"transpose")
        return transpose(invocation);
    if (command == u"randomize")
        return randomize(invocation);
    if (command == u"export-txt")
        return exportText(invocation);
    if (command == u"import-txt")
        return importText(invocation);
    if (command == u"import")
        return importSongFile(invocation);
    if (command == u"export")
        return exportSongFile(invocation);
    if (command == u"check")
        return check(invocation);
    if (command == u"render")
        return render(invocation);
    if (command == u"key")
        return guessKey(invocation);
    if (command == u"chord")
        return showFingerings(invocation);
    // Reached when the parser accepts a command that has no branch above, so a new command needs
    // an entry in both places.
    return fail(BadUsage, QStringLiteral("'%1' is not available in this version").arg(command));
}

// Checks both arguments before opening the song, then compares them with each other once the
// song's key is known.
int CommandLineTool::transpose(const CliInvocation &invocation)
{
    // Needed beside toInt, which ignores surrounding spaces and would accept " 2". It also
    // separates the two messages: "two" has the wrong form, while 99999999999 has the right form
    // but does not fit an int.
    static const QRegularExpression signedInteger(QStringLiteral("^[+-]?[0-9]+$"));
    const QString &text = invocation.operands.at(1);
    bool inRange = false;
    const int semitones = text.toInt(&inRange);
    if (!signedInteger.match(text).hasMatch())
        return fail(BadUsage,
                    QStringLiteral("SEMITONES must be a whole number such as 2, +2 or -3, not '%1'")
                        .arg(text));
    if (!inRange)
        return fail(BadUsage, QStringLiteral("SEMITONES '%1' is out of range").arg(text));

    std::optional<MusicalKey> target;
    if (invocation.to) {
        target = MusicalKey::fromName(*invocation.to);
        if (!target)
            return fail(
                BadUsage,
                QStringLiteral("--to needs a key such as Bb or F#m, not '%1'").arg(*invocation.to));
    }

    SongLoadResult loaded = readSong(invocation.operands.at(0));
    if (!loaded.song)
        return fail(BadInput, loaded.error);
    Song &song = *loaded.song;
    // The semitones and --to must agree, since together they state the move twice. Tonics are
    // compared by pitch class and not by name, so from C with 1 semitone both C# and Db pass,
    // while D is refused. The mode must match too: from Am with 2 semitones, Bm passes and B does
    // not. A song without a key offers nothing to compare, and --to is then taken as given.
    if (target && song.key) {
        const MusicalKey moved = transposeKey(*song.key, semitones);
        if (tonicPitchClass(moved) != tonicPitchClass(*target) || moved.minor != target->minor)
            return fail(BadUsage, QStringLiteral("--to %1 is not %2 semitones from the song's "
                                                 "key (%3); that leads to %4")
                                      .arg(target->name(), text, song.key->name(), moved.name()));
    }
    // The named key is handed on and not just checked, because the semitones alone do not say
    // whether C# or Db is wanted.
    if (target)
        transposeSong(song, semitones, *target);
    else
        transposeSong(song, semitones);
    return writeOutput(invocation, songToJsonText(song));
}

int CommandLineTool::randomize(const CliInvocation &invocation)
{
    SongLoadResult loaded = readSong(invocation.operands.at(0));
    if (!loaded.song)
        return fail(BadInput, loaded.error);
    // Tests whether a seed was given, not its value, so a seed of 0 counts as one.
    if (invocation.seed) {
        QtRandomSource random(*invocation.seed);
        applyFullRandomization(*loaded.song, random);
    } else {
        applyFullRandomization(*loaded.song);
    }
    return writeOutput(invocation, songToJsonText(*loaded.song));
}

int CommandLineTool::exportText(const CliInvocation &invocation)
{
    const SongLoadResult loaded = readSong(invocation.operands.at(0));
    if (!loaded.song)
        return fail(BadInput, loaded.error);
    return writeOutput(invocation, lyricsExportText(*loaded.song));
}

int CommandLineTool::importText(const CliInvocation &invocation)
{
    const QString &path = invocation.operands.at(0);
    const FileReadResult file = readWholeFile(path);
    if (!file.ok())
        return fail(BadInput, file.error);
    // Size is checked twice: here as the parser judges it, and again below on the finished JSON,
    // which holds more than the bare lyrics and can pass the limit when they do not.
    const LyricsImport import = parseLyricsImport(path, file.bytes);
    if (import.tooLarge)
        return fail(BadInput, QStringLiteral("'%1': the song would be too large to open (more "
                                             "than %2 MiB)")
                                  .arg(path)
                                  .arg(maxInputFileBytes / (1024 * 1024)));
    // Comes after the size check, so that an oversized file is reported as too large and not as
    // empty.
    if (import.lines.isEmpty())
        return fail(BadInput, QStringLiteral("'%1': No content found in file.").arg(path));
    Song song;
    applyLyricsImport(song, import);
    const QByteArray text = songToJsonText(song);
    // What the tool writes, it (and the app) must be able to open again.
    if (text.size() > maxInputFileBytes)
        return fail(BadInput, QStringLiteral("'%1': the song would be too large to open (more "
                                             "than %2 MiB)")
                                  .arg(path)
                                  .arg(maxInputFileBytes / (1024 * 1024)));
    return writeOutput(invocation, text);
}

int CommandLineTool::importSongFile(const CliInvocation &invocation)
{
    const QString &path = invocation.operands.at(0);
    const FileReadResult file = readWholeFile(path);
    if (!file.ok())
        return fail(BadInput, file.error);
    // Without --from the format stays empty and importSong gets the path to go by along with the
    // bytes.
    const std::optional<ImportFormat> format =
        invocation.from ? importFormatNamed(*invocation.from) : std::nullopt;
    const SongImport import = importSong(file.bytes, path, format);
    if (!import.song)
        return fail(BadInput, QStringLiteral("'%1': %2").arg(path, import.error));
    // The output is written before the notes are said, so a failed write reports its error alone
    // and not notes on a song that was never stored.
    if (const int status = writeOutput(invocation, import.songText); status != Success)
        return status;
    // What was left out is said once; the import itself succeeded.
    if (!import.notes.isEmpty())
        sayLine(QStringLiteral("plimsy-chord: note: %1").arg(import.notes.sentence()));
    return Success;
}

int CommandLineTool::exportSongFile(const CliInvocation &invocation)
{
    const SongLoadResult loaded = readSong(invocation.operands.at(0));
    if (!loaded.song)
        return fail(BadInput, loaded.error);
    // Both dereferences depend on the parser having insisted on --to with a known format name;
    // nothing here checks it again.
    return writeOutput(invocation, exportSong(*loaded.song, *importFormatNamed(*invocation.to)));
}

// Says nothing when the song opens, apart from a possible import note: the exit status is the
// answer.
int CommandLineTool::check(const CliInvocation &invocation)
{
    const SongLoadResult loaded = readSong(invocation.operands.at(0));
    if (!loaded.song)
        return fail(BadInput, loaded.error);
    return Success;
}

// Settings are layered: the song's own values first, the command line over them, then the player's
// part. The PDF is built completely in memory, so an error while laying it out leaves an existing
// output file untouched.
int CommandLineTool::render(const CliInvocation &invocation)
{
    if (!invocation.outputPath)
        return fail(BadUsage, QStringLiteral("'render' needs -o OUT.pdf"));
    const SongLoadResult loaded = readSong(invocation.operands.at(0));
    if (!loaded.song)
        return fail(BadInput, loaded.error);
    ChordSheetPdf pdf;
    SheetTypeface askedFace = SheetTypeface::Mono;
    try {
        // The song's own layout values, exactly as the editor's preview uses them.
        PdfLayoutSettings settings = PdfLayoutSettings::fromSong(*loaded.song);
        settings.capoShapes = !invocation.soundingChords;
        // These two switches can only add. A song that already repeats its choruses keeps doing so
        // without the option, and the command line has no way to turn it off.
        settings.repeatChoruses = settings.repeatChoruses || invocation.repeatChoruses;
        settings.pageBreakColumns = settings.pageBreakColumns || invocation.pageBreakColumns;
        // Set without regard to the song, so leaving out --chords means letters.
        settings.chordNames = invocation.chordNames;
        // The tool's options over the song's own diagrams: an instrument
        // without a place puts them where the song would (else on top), a
        // place without an instrument uses the song's (else the guitar).
        if (invocation.diagrams)
            settings.diagramInstrument = *invocation.diagrams;
        else if (invocation.diagramsAt && settings.diagramInstrument.isEmpty())
            settings.diagramInstrument = songDiagramInstrument(*loaded.song);
        if (invocation.diagramsAt)
            settings.diagramPlacement = *invocation.diagramsAt;
        // Names other than letters need a key to be counted from, so the run stops here before any
        // layout is done.
        if (invocation.chordNames != ChordNames::Letters && !loaded.song->key)
            return fail(BadInput, QStringLiteral("the song has no key (set one, or guess it with "
                                                 "'plimsy-chord key')"));
        // For these three an option that was given wins, and otherwise the song's value stays.
        settings.fitPages = invocation.fitPages.value_or(settings.fitPages);
        settings.chordStyle = invocation.chordStyle.value_or(settings.chordStyle);
        settings.typeface = invocation.typeface.value_or(settings.typeface);
        // Kept outside the try block because the settings end with it, while the note about the
        // typeface at the end still needs the one asked for.
        askedFace = settings.typeface;
        // One player's part: the song as that player reads it.
        Song song = *loaded.song;
        // The part is applied to a copy, as the loaded song is const, and it gets the settings
        // with the options already merged in.
        if (invocation.part) {
            if (const std::optional<QString> note =
                    applySheetPart(*invocation.part, song, settings))
                sayLine(QStringLiteral("plimsy-chord: note: %1").arg(*note));
        }
        pdf = buildChordSheetPdfBytes(song, settings);
    } catch (const ChordSheetError &error) {
        return fail(BadInput, QString::fromUtf8(error.what()));
    }
    // The PDF goes out before the summary, so a page count is printed only for a file that was
    // really written. If standard output then fails, the status is an error although the PDF
    // exists.
    if (const int status = writeOutput(invocation, pdf.bytes); status != Success)
        return status;
    // Fitting to 2 pages prints "pages: 2" and then the lyrics size. The size line depends on the
    // option, so a song that brings its own fitting does not get it.
    QString summary = QStringLiteral("pages: %1\n").arg(pdf.pageCount);
    // Fitted to pages: the size it took.
    if (invocation.fitPages)
        summary += QStringLiteral("lyrics size: %1 pt\n").arg(pdf.lyricsFontSize);
    const QString error = writeToStream(stdout, summary.toUtf8());
    if (!error.isEmpty())
        return fail(BadInput, QStringLiteral("cannot write to standard output: %1").arg(error));
    // Both notes describe a finished PDF, so they leave the status at Success.
    if (const QString note = missingCharactersNote(pdf.missingCharacters); !note.isEmpty())
        sayLine(QStringLiteral("plimsy-chord: note: %1").arg(note));
    if (const QString note = typefaceNote(askedFace, pdf.typeface); !note.isEmpty())
        sayLine(QStringLiteral("plimsy-chord: note: %1").arg(note));
    return Success;
}

// Only reports: the guess is never stored in the song.
int CommandLineTool::guessKey(const CliInvocation &invocation)
{
    const SongLoadResult loaded = readSong(invocation.operands.at(0));
    if (!loaded.song)
        return fail(BadInput, loaded.error);
    const std::optional<MusicalKey> guess = detectKey(*loaded.song);
    if (!guess)
        return fail(BadInput, QStringLiteral("'%1' has no chord with a note name; no key can be "
                                             "guessed")
                                  .arg(invocation.operands.at(0)));
    // A guess of G for a song set to D gives "G" and, on a second line, "(the song is set to D)".
    // With no key set, or the same one, the first line stands alone, so a script can always read
    // the guess from there.
    QString report = QStringLiteral("%1\n").arg(guess->name());
    if (loaded.song->key && *loaded.song->key != *guess)
        report += QStringLiteral("(the song is set to %1)\n").arg(loaded.song->key->name());
    if (const QString error = writeToStream(stdout, report.toUtf8()); !error.isEmpty())
        return fail(BadInput, QStringLiteral("cannot write to standard output: %1").arg(error));
    return Success;
}

int CommandLineTool::showFingerings(const CliInvocation &invocation)
{
    const QString &symbol = invocation.operands.at(0);
    const std::optional<Instrument> instrument = Instrument::byId(invocation.instrument);
    // The symbol is tested before the search, so that text which is no chord gets another message
    // than a chord for which no fingering was found.
    if (!readChordTones(symbol) || !instrument)
        return fail(BadInput, QStringLiteral("'%1' is no chord").arg(symbol));
    const QList<Fingering> found = FingeringFinder::find(symbol, *instrument);
    if (found.isEmpty())
        return fail(BadInput, QStringLiteral("no fingering of %1 on the %2 was found")
                                  .arg(symbol, instrument->name.toLower()));
    QString report;
    // The list is not empty here, so taking the first entry is valid. Without --all only that one
    // is shown; with it, three fingerings make three pairs of lines, fret text above finger text,
    // with a blank line between pairs.
    for (qsizetype i = 0; i < (invocation.allFingerings ? found.size() : 1); ++i) {
        if (i > 0)
            report += u'\n';
        report += found[i].fretText() + u'\n' + found[i].fingerText() + u'\n';
    }
    if (const QString error = writeToStream(stdout, report.toUtf8()); !error.isEmpty())
        return fail(BadInput, QStringLiteral("cannot write to standard output: %1").arg(error));
    return Success;
}

// The common last step of the handlers that produce a document. By now the song has been read
// completely, which is what lets transpose and randomize name their own input as the output.
int CommandLineTool::writeOutput(const CliInvocation &invocation, const QByteArray &bytes)
{
    if (invocation.outputPath) {
        const QString error = writeFileAtomically(*invocation.outputPath, bytes);
        if (!error.isEmpty())
            return fail(BadInput, error);
        return Success;
    }
    // The system's reason does not say what was being written, so the message adds it here; the
    // file writer's error is passed on unchanged.
    if (const QString error = writeToStream(stdout, bytes); !error.isEmpty())
        return fail(BadInput, QStringLiteral("cannot write to standard output: %1").arg(error));
    return Success;
}

// Returns the status it was given, so that a handler can report and leave in one statement.
int CommandLineTool::fail(ExitStatus status, const QString &message)
{
    sayLine(QStringLiteral("plimsy-chord: ") + message);
    return status;
}

} // namespace plimsy
