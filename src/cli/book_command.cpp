/*
 * Runs the "book" command: checks the command line, gathers songs from files or a set list, and
 * writes one PDF, or one for each named part. Settings are collected in a SongbookOptions and
 * checked before songs are read, so a usage error costs no work. Unreadable songs are reported and
 * counted but do not stop the run unless --strict is given. The songs are read once and go to a
 * SongbookBuilder for each book. The exit status tells apart bad usage, bad input, and books
 * written with or without problems.
 */
#include "book_command.h"

#include "book/set_songs.h"
#include "book/songbook_builder.h"
#include "book/songbook_sources.h"
#include "cli_output.h"
#include "format/set_list_file.h"
#include "io/file_access.h"
#include "io/file_identity.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/chord_sheet_pdf.h"
#include "theory/chord_degrees.h"
#include "theory/instrument.h"
#include "theory/keyboard_voicing.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

namespace plimsy {

namespace {

// Prints the message under the program's name and returns the status for wrong usage, so a check
// can refuse and leave run() in one statement.
int refuse(const QString &message)
{
    sayLine(QStringLiteral("plimsy-chord: ") + message);
    return BookCommand::BadUsage;
}

} // namespace

// Plain text that is not generated from the parser's options: a new option or value has to be
// added here as well as in run().
QString BookCommand::helpText()
{
    return QStringLiteral(
        "Usage: plimsy-chord book FILES... -o BOOK.pdf [--title TEXT] [--author NAME]\n"
        "       plimsy-chord book --set SET.plxset -o BOOK.pdf [OPTIONS]\n"
        "         [--sort title|artist|none] [--start new-page|right-page]\n"
        "         [--two-page-spread] [--no-contents] [--index first-lines,artists]\n"
        "         [--strict]\n"
        "         [--diagrams INSTRUMENT] [--chords letters|sounding|numbers|roman]\n"
        "         [--part NAME] [--parts NAME,NAME,... -o DIR]\n"
        "         [--chord-style chips|plain] [--font mono|sans|serif]\n"
        "\n"
        "Makes one PDF of many songs (song files, ChordPro files and chord\n"
        "charts, each read as Open reads it): a title page with --title (and\n"
        "--author, who is also the PDF's author),\n"
        "contents with page numbers and links, every song's sheet, page numbers\n"
        "and an outline. Songs are in title order unless --sort says otherwise\n"
        "(case, accents and a leading The, A or An ignored); --start right-page\n"
        "puts a blank page before a song that would start on a left-hand page;\n"
        "--index adds indexes of first lines and of artists after the songs;\n"
        "--two-page-spread starts a song of two pages on a left-hand page.\n"
        "With --set the songs are a set's, in its order, each in the key and\n"
        "with the capo the set gives it (the song files untouched); the title\n"
        "page is the set's name and date unless --title says otherwise.\n"
        "Under a capo the chords are the shapes played with it; --chords\n"
        "sounding prints them as they sound.\n"
        "--part makes one player's book: full, lyrics, chords, bb, eb, f,\n"
        "capo-N or keys (as render --part); --parts makes a book for each\n"
        "part named in one run, as DIR/NAME.pdf (the songs read once).\n"
        "--chord-style sets every song's chords so; --font sets the whole\n"
        "book in the monospaced face, Noto Sans or Noto Serif.\n"
        "A file that cannot be read is named with its reason and left out;\n"
        "the book is written and the exit status is 2. With --strict nothing\n"
        "is written and the exit status is 1.\n");
}

// The order of the stages matters: options first, then the set list, which may supply title and
// date, then the check that no output is an input, then reading, and writing last. Returns one of
// the command's exit statuses.
int BookCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Makes a long name work after a single dash, so -title is read as --title and not as a row of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")}, {},
                                          QStringLiteral("PATH"));
    const QCommandLineOption titleOption(QStringLiteral("title"), {}, QStringLiteral("TEXT"));
    const QCommandLineOption authorOption(QStringLiteral("author"), {}, QStringLiteral("NAME"));
    const QCommandLineOption sortOption(QStringLiteral("sort"), {}, QStringLiteral("ORDER"));
    const QCommandLineOption noContentsOption(QStringLiteral("no-contents"));
    const QCommandLineOption strictOption(QStringLiteral("strict"));
    const QCommandLineOption startOption(QStringLiteral("start"), {}, QStringLiteral("WHERE"));
    const QCommandLineOption indexOption(QStringLiteral("index"), {}, QStringLiteral("INDEXES"));
    const QCommandLineOption spreadOption(QStringLiteral("two-page-spread"));
    const QCommandLineOption diagramsOption(QStringLiteral("diagrams"), {},
                                            QStringLiteral("INSTRUMENT"));
    const QCommandLineOption chordsOption(QStringLiteral("chords"), {}, QStringLiteral("NAMES"));
    const QCommandLineOption setOption(QStringLiteral("set"), {}, QStringLiteral("SET"));
    const QCommandLineOption partOption(QStringLiteral("part"), {}, QStringLiteral("NAME"));
    const QCommandLineOption partsOption(QStringLiteral("parts"), {}, QStringLiteral("NAMES"));
    const QCommandLineOption styleOption(QStringLiteral("chord-style"), {},
                                         QStringLiteral("STYLE"));
    const QCommandLineOption fontOption(QStringLiteral("font"), {}, QStringLiteral("FACE"));
    parser.addOptions({helpOption, outputOption, titleOption, authorOption, sortOption,
                       noContentsOption, strictOption, diagramsOption, chordsOption, startOption,
                       indexOption, spreadOption, setOption, partOption, partsOption, styleOption,
                       fontOption});
    // parse() reports an error by returning false, where process() would print it and end the
    // program, so the command keeps its own message form and exit status.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // Answered before the checks for files and output, so --help works alone.
    if (parser.isSet(helpOption)) {
        writeToStream(stdout, helpText().toUtf8());
        return Written;
    }
    // The parser takes the first argument as the program's name, which makes "book" the first
    // positional argument and the song files the rest.
    QStringList files = parser.positionalArguments().mid(1); // after "book"
    const QString setFile = parser.value(setOption);
    if (files.isEmpty() && setFile.isEmpty())
        return refuse(QStringLiteral("'book' needs song files (see plimsy-chord book --help)"));
    if (!files.isEmpty() && !setFile.isEmpty())
        return refuse(QStringLiteral("'book' takes song files or --set, not both"));
    // value() would quietly take the last of several, so a repeated option is refused.
    // names().last() is the long name: "output" for the pair "o" and "output". --index is not in
    // the list because its values are joined further down.
    for (const QCommandLineOption &once :
         {outputOption, titleOption, authorOption, sortOption, diagramsOption, chordsOption,
          startOption, setOption, partOption, partsOption, styleOption, fontOption}) {
        if (parser.values(once).size() > 1)
            return refuse(QStringLiteral("--%1 is given more than once").arg(once.names().last()));
    }
    const QString output = parser.value(outputOption);
    if (output.isEmpty())
        return refuse(parser.isSet(partsOption) ? QStringLiteral("'book --parts' needs -o DIR")
                                                : QStringLiteral("'book' needs -o BOOK.pdf"));
    // A book for each part named, in the order named, each once.
    QList<SheetPart> parts;
    if (parser.isSet(partsOption)) {
        if (parser.isSet(partOption))
            return refuse(QStringLiteral("'book' takes --part or --parts, not both"));
        // Spaces around a name are dropped and repeats ignored: "full, bb,full" gives two books,
        // full and then bb. One unknown name refuses the whole command.
        for (const QString &name : parser.value(partsOption).split(u',')) {
            const std::optional<SheetPart> part = SheetPart::named(name.trimmed());
            if (!part)
                return refuse(QStringLiteral("--parts takes %1, not '%2'")
                                  .arg(SheetPart::names().join(QStringLiteral(", ")), name));
            if (!parts.contains(*part))
                parts.append(*part);
        }
        // A path that does not exist yet passes; the folder is made later, once there are songs to
        // write.
        if (QFileInfo(output).exists() && !QFileInfo(output).isDir())
            return refuse(QStringLiteral("'%1' is not a folder; --parts writes its books into one")
                              .arg(output));
    }
    // With -o out, a part named "bb" goes to out/bb.pdf. The overwrite check and the writing loop
    // both use this, so they agree on the path.
    const auto partBookPath = [&](const SheetPart &part) {
        return QDir(output).filePath(part.name() + QStringLiteral(".pdf"));
    };

    SongbookOptions options;
    options.title = parser.value(titleOption);
    options.author = parser.value(authorOption).trimmed();
    // A date goes only with a title. The C locale keeps the month's name in English whatever the
    // system's language.
    if (!options.title.isEmpty())
        options.date = QLocale::c().toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
    options.contents = !parser.isSet(noContentsOption);
    if (parser.isSet(sortOption)) {
        const QString order = parser.value(sortOption);
        if (order == u"title")
            options.sort = SongbookOptions::Sort::Title;
        else if (order == u"artist")
            options.sort = SongbookOptions::Sort::Artist;
        else if (order == u"none")
            options.sort = SongbookOptions::Sort::None;
        else
            return refuse(
                QStringLiteral("--sort must be title, artist or none, not '%1'").arg(order));
    }
    // Repeated options are joined first, so "--index artists --index first-lines" equals "--index
    // artists,first-lines". Splitting an empty string still yields one empty piece; the isSet()
    // test below lets that pass when the option is absent, but refuses an empty piece when it was
    // given.
    for (const QString &index : parser.values(indexOption).join(u',').split(u',')) {
        if (index == u"first-lines")
            options.indexFirstLines = true;
        else if (index == u"artists")
            options.indexArtists = true;
        else if (!index.isEmpty() || parser.isSet(indexOption))
            return refuse(
                QStringLiteral("--index takes first-lines and artists, not '%1'").arg(index));
    }
    options.twoPageSpread = parser.isSet(spreadOption);
    if (parser.isSet(partOption)) {
        const std::optional<SheetPart> part = SheetPart::named(parser.value(partOption));
        if (!part)
            return refuse(
                QStringLiteral("--part must be one of %1, not '%2'")
                    .arg(SheetPart::names().join(QStringLiteral(", ")), parser.value(partOption)));
        // Used when there is one book; with --parts the writing loop sets options.part anew for
        // each.
        options.part = *part;
    }
    if (parser.isSet(styleOption)) {
        const QString style = parser.value(styleOption);
        if (style != u"chips" && style != u"plain")
            return refuse(
                QStringLiteral("--chord-style must be chips or plain, not '%1'").arg(style));
        // Set only when the option is given; otherwise the default in SongbookOptions stands. The
        // same holds for the typeface and the starting page.
        options.chordStyle = style == u"plain" ? ChordStyle::Plain : ChordStyle::Chips;
    }
    if (parser.isSet(fontOption)) {
        const std::optional<SheetTypeface> face = sheetTypefaceFromName(parser.value(fontOption));
        if (!face)
            return refuse(QStringLiteral("--font must be mono, sans or serif, not '%1'")
                              .arg(parser.value(fontOption)));
        options.typeface = *face;
    }
    if (parser.isSet(startOption)) {
        const QString where = parser.value(startOption);
        if (where != u"new-page" && where != u"right-page")
            return refuse(
                QStringLiteral("--start must be new-page or right-page, not '%1'").arg(where));
        options.startOnRightPage = where == u"right-page";
    }
    // Stays empty without --diagrams, and is handed to the options as such.
    QString instrument;
    if (parser.isSet(diagramsOption)) {
        instrument = parser.value(diagramsOption);
        if (!isDiagramInstrument(instrument))
            return refuse(QStringLiteral("--diagrams must be guitar, ukulele, baritone-ukulele, "
                                         "mandolin or piano, not '%1'")
                              .arg(instrument));
    }
    ChordNames names = ChordNames::Letters;
    if (parser.isSet(chordsOption)) {
        const std::optional<ChordNames> named = chordNamesNamed(parser.value(chordsOption));
        // "sounding" is tested before the lookup's result because it is a flag of its own: it sets
        // soundingChords and leaves the names at Letters. Only other words have to be known to
        // chordNamesNamed().
        if (parser.value(chordsOption) == u"sounding")
            options.soundingChords = true;
        else if (!named)
            return refuse(
                QStringLiteral("--chords must be letters, sounding, numbers or roman, not '%1'")
                    .arg(parser.value(chordsOption)));
        else
            names = *named;
    }
    options.diagrams = instrument;
    options.chordNames = names;

    // A set's songs, in its order, as it plays them.
    std::optional<SetList> set;
    if (!setFile.isEmpty()) {
        // A set that cannot be loaded is bad input, not bad usage, and ends the run even without
        // --strict, since there is nothing else to make the book from.
        SetListLoadResult loaded = loadSetListFile(setFile);
        if (!loaded.set) {
            sayLine(QStringLiteral("plimsy-chord: ") + loaded.error);
            return BadInput;
        }
        set = std::move(loaded.set);
        // A title asked for on the command line stands.
        const QString title = options.title;
        // Title and date are saved and restored as a pair, so a title from the command line never
        // appears with the set's date. An empty --title counts as none and leaves what
        // setBookOptions() put there.
        const QString date = options.date;
        setBookOptions(options, *set, setFile);
        if (!title.isEmpty()) {
            options.title = title;
            options.date = date;
        }
        // The list is empty until now when a set is used, because files and --set exclude each
        // other. It is filled only for the overwrite check below, which thus protects the set file
        // as well as its songs; the reading goes through the set itself.
        files.append(setFile);
        for (const SetEntry &entry : std::as_const(set->entries))
            files.append(setEntryFilePath(setFile, entry.path));
    }

    // The book is never written over one of its songs.
    // The same file by device and inode, so a link or a hard link to a song
    // is refused too.
    for (const QString &file : std::as_const(files)) {
        // Without --parts the output is the book itself; with it the output is a folder, so each
        // book's path in it is compared instead.
        if (parts.isEmpty() && isSameFile(output, file))
            return refuse(
                QStringLiteral("'%1' is the song being read; choose another output").arg(output));
        for (const SheetPart &part : std::as_const(parts)) {
            if (isSameFile(partBookPath(part), file))
                return refuse(QStringLiteral("'%1' is the song being read; choose another folder")
                                  .arg(partBookPath(part)));
        }
    }

    // Counts unreadable files and songs that could not be laid out. Only whether it is above zero
    // matters, here for --strict and at the end for the exit status.
    int problems = 0;
    QElapsedTimer clock;
    clock.start();
    // Kept outside the lambda, so reading, laying out and writing share one limit: after a line at
    // 1200 ms the next comes at 2200 ms or later, whatever the step.
    qint64 lastSaid = 0;
    const auto progress = [&](const QString &what, int done, int total) {
        // Only for books that take a while, and at most once a second.
        if (clock.elapsed() < 1000 || clock.elapsed() - lastSaid < 1000)
            return;
        lastSaid = clock.elapsed();
        sayLine(QStringLiteral("plimsy-chord: %1 song %2 of %3").arg(what).arg(done).arg(total));
    };
    SongbookSources sources;
    // Both branches fill the same SongbookSources, so the code after them need not know where the
    // songs came from. Only the plain file branch reports progress while reading.
    if (set) {
        SetSongs read = readSetSongs(*set, setFile);
        sources.songs = std::move(read.songs);
        sources.problems = std::move(read.problems);
        for (const auto &[entry, note] : std::as_const(read.notes))
            sayLine(QStringLiteral("%1: note: %2").arg(entry, note));
    } else {
        sources = readSongbookSources(
            files, [&](int done, int total) { progress(QStringLiteral("reading"), done, total); });
    }
    for (const QString &file : std::as_const(sources.repeated))
        sayLine(QStringLiteral("%1: note: given more than once; the book has it once").arg(file));
    for (const auto &[file, reason] : std::as_const(sources.problems)) {
        sayLine(QStringLiteral("%1: %2").arg(file, reason));
        ++problems;
    }
    QList<SongbookSong> &songs = sources.songs;
    // Comes before the check for no songs at all: with --strict, a single unreadable file ends as
    // BadInput, without it as WrittenWithProblems.
    if (problems > 0 && parser.isSet(strictOption)) {
        sayLine(QStringLiteral("plimsy-chord: no book written (--strict)"));
        return BadInput;
    }
    if (songs.isEmpty()) {
        // Every file was one that could not be done: status 2 as for any.
        sayLine(QStringLiteral("plimsy-chord: no song could be read; no book written"));
        return WrittenWithProblems;
    }

    // Left until songs are in hand, so a run that fails earlier leaves no new folder behind.
    // mkpath() makes missing parents too and succeeds if the folder is already there.
    if (!parts.isEmpty() && !QDir().mkpath(output)) {
        sayLine(QStringLiteral("plimsy-chord: the folder '%1' cannot be made").arg(output));
        return BadInput;
    }
    // A single book becomes a list of one, so the loop below serves both cases.
    const QList<SheetPart> books = parts.isEmpty() ? QList<SheetPart>{options.part} : parts;
    // Loaded once and shared by all the books. The typeface it ends up with is compared with the
    // one asked for, and a note is printed if there is something to say about it.
    const std::shared_ptr<const SheetFont> font = SheetFont::load(options.typeface);
    if (const QString note = typefaceNote(options.typeface, font->typeface()); !note.isEmpty())
        sayLine(QStringLiteral("plimsy-chord: note: %1").arg(note));
    for (const SheetPart &part : books) {
        // The options are shared between passes and only the part changes, so this must come
        // before the builder is given them.
        options.part = part;
        const QString path = parts.isEmpty() ? output : partBookPath(part);
        // Marks messages with the part they concern when there are several books, as in "bb:
        // pages: 12"; a single book prints "pages: 12".
        const QString said = parts.isEmpty() ? QString() : part.name() + QStringLiteral(": ");
        Songbook book;
        try {
            const auto report = [&](SongbookBuilder::Step step, int done, int total) {
                progress(said + (step == SongbookBuilder::Step::LayingOut
                                     ? QStringLiteral("laying out")
                                     : QStringLiteral("writing")),
                         done, total);
            };
            book = SongbookBuilder(font, options).build(songs, report);
        } catch (const ChordSheetError &error) {
            // Ends the whole run; books of earlier parts have already been written by then and
            // stay.
            sayLine(QStringLiteral("plimsy-chord: %1the book could not be made: %2")
                        .arg(said, QString::fromUtf8(error.what())));
            return BadInput;
        }
        // Each song's problem is said once, with the first book.
        for (const auto &[source, reason] : std::as_const(book.problems)) {
            if (part == books.first())
                sayLine(QStringLiteral("%1: %2").arg(source, reason));
            // Counted for every book, although the text is printed only with the first, so the
            // exit status reflects each of them.
            ++problems;
        }
        if (!book.problems.isEmpty() && parser.isSet(strictOption)) {
            sayLine(QStringLiteral("plimsy-chord: no book written (--strict)"));
            return BadInput;
        }
        // Songs that were read may still all fail in layout. The test comes before the write, so a
        // file already at that path is not replaced by a book without songs.
        if (book.songs.isEmpty()) {
            sayLine(QStringLiteral("plimsy-chord: no song could be laid out; no book written"));
            return WrittenWithProblems;
        }
        // An empty string means success; otherwise it is the message to print.
        const QString failure = writeFileAtomically(path, book.pdf);
        if (!failure.isEmpty()) {
            sayLine(QStringLiteral("plimsy-chord: ") + failure);
            return BadInput;
        }
        // Goes to standard output only after the file has been written, so a page count there
        // stands for a finished book.
        writeToStream(stdout, (said + QStringLiteral("pages: %1\n").arg(book.pageCount)).toUtf8());
    }
    // Reached only when every book was written; problems along the way still change the status.
    return problems > 0 ? WrittenWithProblems : Written;
}

} // namespace plimsy
