/*
 * Checks the whole command line before the index is opened, since opening may rebuild it and a
 * mistyped command should not get that far. After that LibraryIndex does the work and this code
 * turns its result into text and an exit status. 'add' and 'update' share report(), while 'search'
 * gathers its lines in memory and writes them in one go. Results go to standard output; problems,
 * errors and notes go through sayLine().
 */
#include "library_command.h"

#include "cli_output.h"
#include "library/library_index.h"

#include <QCommandLineParser>

namespace plimsy {

namespace {

// Hands back the status so that a check can end with one return. BadUsage is 2, the same number as
// DoneWithProblems.
int refuse(const QString &message)
{
    sayLine(QStringLiteral("plimsy-chord: ") + message);
    return LibraryCommand::BadUsage;
}

// Tabs and line breaks inside a field would break the line's columns.
QString field(QString text)
{
    // One character for one: a CR LF pair becomes two spaces. The text is the function's own copy,
    // so the song keeps its tabs.
    text.replace(u'\t', u' ');
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

// An error of the whole update outweighs the problems of single files. With three problems and no
// error, three lines are said, the summary follows and the status is 2; with an error as well, the
// three lines and the error are said, there is no summary and the status is 1.
int report(const LibraryUpdate &update, const LibraryIndex &index)
{
    // Both values go in with one arg() call, so a path that itself contains "%2" is not taken for
    // a placeholder.
    for (const auto &[path, reason] : update.problems)
        sayLine(QStringLiteral("%1: %2").arg(path, reason));
    if (!update.error.isEmpty()) {
        sayLine(QStringLiteral("plimsy-chord: ") + update.error);
        return LibraryCommand::BadInput;
    }
    const QString summary =
        QStringLiteral("added %1, changed %2, removed %3, unchanged %4; songs: %5\n")
            .arg(update.added)
            .arg(update.changed)
            .arg(update.removed)
            .arg(update.unchanged)
            .arg(index.songCount());
    writeToStream(stdout, summary.toUtf8());
    return update.problems.isEmpty() ? LibraryCommand::Done : LibraryCommand::DoneWithProblems;
}

} // namespace

QString LibraryCommand::helpText()
{
    return QStringLiteral(
        "Usage: plimsy-chord library add DIR... [--index FILE]\n"
        "       plimsy-chord library update [--index FILE]\n"
        "       plimsy-chord library search QUERY... [--index FILE]\n"
        "\n"
        "The song library's index, the one the app keeps (~/.local/share/plimsy/\n"
        "library.sqlite), or FILE. 'add' adds folders (their song files, ChordPro\n"
        "files and chord charts, the folders below included) and brings the\n"
        "index up to date; 'update' reads what changed since. 'search' prints one\n"
        "line per song: path, title, artist and key, separated by tabs. A query's\n"
        "words are found at the start of words anywhere in a song (title,\n"
        "artist, lyrics, tags, key); key:G, tag:christmas, title:WORD and\n"
        "artist:WORD narrow it. A file that cannot be read is named with its\n"
        "reason (exit status 2); the song files are never changed.\n");
}

int LibraryCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    // A long option may be written with one dash: -index FILE means --index FILE.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption indexOption(QStringLiteral("index"), {}, QStringLiteral("FILE"));
    parser.addOptions({helpOption, indexOption});
    // parse() only reports a bad option, where process() would print its own message and end the
    // program.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // Asked before the operands are checked, so that "library --help" works without an action.
    if (parser.isSet(helpOption)) {
        writeToStream(stdout, helpText().toUtf8());
        return Done;
    }
    // The parser has already left out the program name. From "library add A B" the operands are
    // add, A and B, and the rest is A and B.
    const QStringList operands = parser.positionalArguments().mid(1); // after "library"
    // value(0) gives an empty string when no action was typed, which the check below refuses like
    // an unknown one.
    const QString action = operands.value(0);
    const QStringList rest = operands.mid(1);
    if (action != u"add" && action != u"update" && action != u"search")
        return refuse(QStringLiteral("'library' needs add, update or search (see plimsy-chord "
                                     "library --help)"));
    if (action == u"add" && rest.isEmpty())
        return refuse(QStringLiteral("'library add' needs folders"));
    if (action == u"update" && !rest.isEmpty())
        return refuse(QStringLiteral("'library update' takes no folders"));
    // value() would quietly take the last of several, so a repeated option is refused.
    if (parser.values(indexOption).size() > 1)
        return refuse(QStringLiteral("--index is given more than once"));

    LibraryIndex index(parser.isSet(indexOption) ? parser.value(indexOption)
                                                 : LibraryIndex::defaultPath());
    // The constructor reports failure through error(), so this is read before the index is used.
    if (!index.error().isEmpty()) {
        sayLine(QStringLiteral("plimsy-chord: the library's index cannot be opened: ") +
                index.error());
        return BadInput;
    }
    // A note, not a failure: the command goes on and its status is unchanged. 'add' is spared it,
    // as it is already being given folders.
    if (index.wasRebuilt() && action != u"add")
        sayLine(QStringLiteral("plimsy-chord: note: the index file was damaged or not an "
                               "index; it was made anew (add the folders again)"));
    if (action == u"add")
        return report(index.addFolders(rest), index);
    if (action == u"update")
        return report(index.update(), index);
    QByteArray lines;
    // The words are joined by a space, so a query typed as two arguments or as one quoted argument
    // is the same query.
    for (const LibrarySong &song : index.search(rest.join(u' '), 100000))
        lines += QStringList{field(song.path), field(song.title), field(song.artist), song.key}
                     .join(u'\t')
                     .toUtf8() +
                 '\n';
    // The lines are the whole result of a search, so failing to write them is an error. A search
    // that finds nothing writes no lines and still ends in Done.
    if (const QString error = writeToStream(stdout, lines); !error.isEmpty()) {
        sayLine(QStringLiteral("plimsy-chord: cannot write to standard output: ") + error);
        return BadInput;
    }
    return Done;
}

} // namespace plimsy
