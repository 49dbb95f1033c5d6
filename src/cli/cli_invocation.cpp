/*
 * Turns a command line into one CliInvocation value and reports failure through that value, as a
 * UsageError with a message. Arguments pass first through a step that shields negative numbers,
 * then through QCommandLineParser, and the surviving positionals become the command and its
 * operands. A table of command shapes then decides how many operands a command needs and which
 * options it may take. Checks run in a fixed order and the first one that fails ends the parse, so
 * a caller sees one problem at a time. No song is opened here; operands and paths are handed on as
 * text.
 */
#include "cli_invocation.h"

#include "theory/chord_degrees.h"
#include "theory/instrument.h"
#include "theory/keyboard_voicing.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace plimsy {

namespace {

// One row of the command table: what parse() accepts for a command. The flags default to false, so
// a row only spells out values up to the last one it needs, and an option whose flag is left out
// is refused for that command.
struct CommandShape
{
    // Compared as Latin-1 in findShape(), so a command name has to stay within that character set.
    const char *name;
    // The exact number of operands after the command word, neither a minimum nor a maximum:
    // parse() refuses both fewer and more.
    int operandCount;
    bool takesOutput;
    bool takesSeed = false;
    // Permits --from without requiring it; when it is absent, invocation.from keeps its default.
    bool takesFrom = false;
    // Both permits and requires --to with a format word. The permission is checked where --to is
    // read, the requirement at the very end of parse().
    bool needsTo = false;
    bool takesKey = false;        // --to KEY
    // Stands for the whole group of sheet options, not just the one it is named after:
    // --fit-pages, --repeat-choruses, --page-break-columns, --chords, --diagrams, --diagrams-at,
    // --part, --chord-style and --font are tested against it too. Setting it for another command
    // opens all of them at once.
    bool takesCapoShapes = false; // --capo-shapes
    bool takesInstrument = false; // --instrument, --all
};

// The values are positional, so a new field belongs at the end of CommandShape, or every row that
// reaches past it shifts its meaning. For example, the eighth value of "render" is
// takesCapoShapes, and the ninth of "chord" is takesInstrument. A command without a row is refused
// by parse() as unknown.
constexpr CommandShape commandShapes[] = {
    {"render", 1, true, false, false, false, false, true},
    {"transpose", 2, true, false, false, false, true},
    {"randomize", 1, true, true},
    {"export-txt", 1, true},
    {"import-txt", 1, true},
    {"import", 1, true, false, true},
    {"export", 1, true, false, false, true},
    {"check", 1, false},
    {"key", 1, false},
    {"chord", 1, false, false, false, false, false, false, true},
};

// The words --from and --to accept as formats, matched exactly and with case. The error messages
// in parse() and the help text spell the same three words out by hand, so a new format has to be
// added there as well.
const QStringList &formatWords()
{
    // A local static is built once on first use and lives until the program ends, which is what
    // makes returning a reference valid.
    static const QStringList words{QStringLiteral("chordpro"), QStringLiteral("chart"),
                                   QStringLiteral("lyrics")};
    return words;
}

// Looks a command up by exact, case-sensitive name: "render" is found, "Render" is not. The
// pointer refers into the constant table, so it stays valid and must not be deleted; an unknown
// name gives nullptr, which the caller has to test before using it.
const CommandShape *findShape(const QString &name)
{
    for (const CommandShape &shape : commandShapes) {
        if (name == QLatin1String(shape.name))
            return &shape;
    }
    return nullptr;
}

// QCommandLineParser reads "-3" as an unknown short option. A signed number is
// only ever an operand here (no option is a digit), so such arguments travel
// through the parser behind a marker and are restored afterwards.
constexpr QChar negativeNumberMarker(0xE000);

// Puts the marker in front of each argument that is a minus sign followed by digits alone, unless
// it directly follows one of the value options listed below. With the marker, "-3" no longer
// starts with a dash and the parser files it as a positional argument. "+2" needs no help, and
// "-o" does not match. The result has the same length and order as the input, program name
// included.
QStringList protectNegativeNumbers(const QStringList &arguments)
{
    static const QRegularExpression negativeNumber(QStringLiteral("^-[0-9]+$"));
    QStringList protectedArguments;
    protectedArguments.reserve(arguments.size());
    bool previousTakesValue = false;
    for (const QString &argument : arguments) {
        // An argument right after a value option is that option's value and must stay as typed. In
        // "--seed -5" the parser takes "-5" as the seed, and the later refusal can quote it
        // without a marker in the text.
        if (!previousTakesValue && negativeNumber.match(argument).hasMatch())
            protectedArguments.append(negativeNumberMarker + argument);
        else
            protectedArguments.append(argument);
        // Only the separate form matters here: in "--seed=5" the value is part of the same
        // argument, so the next one is judged on its own. The flag describes the argument just
        // handled and is therefore updated after the test, not before it.
        previousTakesValue = argument == u"-o" || argument == u"--output" ||
                             argument == u"--seed" || argument == u"--from" || argument == u"--to";
    }
    return protectedArguments;
}

// Undoes protectNegativeNumbers() for one positional argument by dropping a single leading marker,
// so marker plus "-3" becomes "-3" again. Text without the marker comes back unchanged, which lets
// parse() call this on every positional without asking which ones were shielded.
QString restoreNegativeNumber(QString operand)
{
    if (operand.startsWith(negativeNumberMarker))
        operand.remove(0, 1);
    return operand;
}

// Starts from a fresh CliInvocation, so options already stored in the one parse() was filling do
// not travel along with an error. The message is taken by value and moved into place.
CliInvocation refusal(QString message)
{
    CliInvocation invocation;
    invocation.action = CliInvocation::Action::UsageError;
    invocation.usageError = std::move(message);
    return invocation;
}

} // namespace

// A fixed text that is not generated from commandShapes or from the parser's options, so a change
// to a command, an option or a limit such as the 1 to 1000 pages has to be repeated here by hand.
QString CliInvocation::helpText()
{
    return QStringLiteral(
        "Usage: plimsy-chord COMMAND [ARGUMENTS] [OPTIONS]\n"
        "\n"
        "Renders and converts Plimsy Chord Maker songs (.plx) without a window.\n"
        "\n"
        "Commands:\n"
        "  render SONG -o OUT.pdf [--fit-pages N] [--repeat-choruses]\n"
        "         [--page-break-columns] [--chords letters|sounding|numbers|roman]\n"
        "         [--diagrams INSTRUMENT|none] [--diagrams-at top|bottom|right]\n"
        "         [--part NAME] [--chord-style chips|plain] [--font mono|sans|serif]\n"
        "                                    Write the chord sheet of SONG as a PDF\n"
        "                                    and print \"pages: N\". Under a capo the\n"
        "                                    chords are the shapes played with it;\n"
        "                                    --chords sounding prints them as they\n"
        "                                    sound, with no capo instruction;\n"
        "                                    --fit-pages N sets the lyrics as large\n"
        "                                    as fits N pages (6 pt up to the song's\n"
        "                                    own size) and prints the size used;\n"
        "                                    --repeat-choruses prints each chorus\n"
        "                                    recall as the whole chorus again;\n"
        "                                    --page-break-columns: in two columns,\n"
        "                                    a line's new page starts a new column;\n"
        "                                    --chords numbers or roman names the\n"
        "                                    chords as degrees of the song's key;\n"
        "                                    --diagrams draws a diagram of each\n"
        "                                    chord for guitar, ukulele,\n"
        "                                    baritone-ukulele or mandolin (a song\n"
        "                                    may ask for them itself; none: not);\n"
        "                                    --diagrams-at places them above the\n"
        "                                    lyrics, below or at the right;\n"
        "                                    --part writes one player's part: full,\n"
        "                                    lyrics (the words alone), chords (a\n"
        "                                    chart), bb, eb or f (for B-flat, E-flat\n"
        "                                    or F instruments), capo-N (the shapes\n"
        "                                    under capo N) or keys (sounding);\n"
        "                                    --chord-style plain sets the chords as\n"
        "                                    bold text without boxes; --font sets\n"
        "                                    the words and chords in the monospaced\n"
        "                                    face, Noto Sans or Noto Serif.\n"
        "  transpose SONG SEMITONES [--to KEY] [-o OUT]\n"
        "                                    Transpose every chord by SEMITONES\n"
        "                                    (e.g. 2, +2, -3) and write the song. A song\n"
        "                                    with a key moves its key and spells the\n"
        "                                    chords in it; --to names the new key\n"
        "                                    (e.g. Gb rather than F#) or gives a song\n"
        "                                    without one its key.\n"
        "  randomize SONG [--seed N] [-o OUT]\n"
        "                                    Replace every chord by a random one;\n"
        "                                    --seed N makes the result repeatable.\n"
        "  export-txt SONG [-o OUT]          Write the lyrics as plain text.\n"
        "  import-txt TEXTFILE [-o OUT]      Make a new song from a lyrics text file.\n"
        "  import FILE [--from FORMAT] [-o OUT]\n"
        "                                    Make a new song from a ChordPro file, a\n"
        "                                    chord chart or lyrics (told by the\n"
        "                                    content when --from is not given).\n"
        "  export SONG --to FORMAT [-o OUT]  Write the song as ChordPro, a chord\n"
        "                                    chart or lyrics.\n"
        "  import FILES... -d DIR [--from FORMAT]\n"
        "  export SONGS... --to FORMAT -d DIR\n"
        "                                    The same for many files at once, each\n"
        "                                    into DIR named after its title, never\n"
        "                                    over a file there (\"Title (2).plx\");\n"
        "                                    one line per file that cannot be done,\n"
        "                                    and then exit status 2.\n"
        "  check SONG                        Exit 0 when SONG opens in the editor,\n"
        "                                    else print why and exit 1.\n"
        "  key SONG                          Guess the key from the chords and print\n"
        "                                    it (the song is not changed).\n"
        "  book FILES... -o BOOK.pdf [--title TEXT] [--sort title|artist|none]\n"
        "       [--no-contents] [--strict] [--diagrams INSTRUMENT] [--chords NAMES]\n"
        "                                    Make one PDF of many songs with contents,\n"
        "                                    links, an outline and page numbers (see\n"
        "                                    plimsy-chord book --help).\n"
        "  book --set SET.plxset -o BOOK.pdf   A set's songs as one book, in its order,\n"
        "                                    each in the set's key and capo.\n"
        "  set-list SET.plxset -o LIST.pdf   The set list on one page in large type.\n"
        "  library add DIR... | update | search QUERY... [--index FILE]\n"
        "                                    The song library's index: add folders,\n"
        "                                    bring it up to date, find songs (see\n"
        "                                    plimsy-chord library --help).\n"
        "  chord SYMBOL [--instrument NAME] [--all]\n"
        "                                    Print the chord's preferred fingering:\n"
        "                                    a line of frets from the lowest string\n"
        "                                    (x: muted), then a line of fingers (-:\n"
        "                                    none); --all prints every fingering.\n"
        "\n"
        "Options:\n"
        "  -o, --output PATH  Write to PATH (atomically) instead of standard output.\n"
        "  --seed N           Seed for randomize (a non-negative integer).\n"
        "  --from, --to FORMAT  chordpro, chart or lyrics.\n"
        "  --to KEY           transpose: the key after transposing (Bb, F#m, ...).\n"
        "  --capo-shapes      render: the shapes played with the capo (the default).\n"
        "  --fit-pages N      render: fit the sheet to N pages (1 to 1000).\n"
        "  --repeat-choruses  render: a chorus recall prints the whole chorus.\n"
        "  --page-break-columns  render: in two columns, a page break starts a column.\n"
        "  --chords NAMES     render: letters (the shapes under a capo), sounding\n"
        "                     (as they sound), numbers (1 4 5 6m) or\n"
        "                     roman (I IV V vi), in the song's key.\n"
        "  --instrument NAME  chord: guitar (the default), ukulele, baritone-ukulele\n"
        "                     or mandolin.\n"
        "  --all              chord: every fingering found, best first.\n"
        "  -h, --help         Show this help.\n"
        "  -v, --version      Show the version.\n"
        "\n"
        "Exit status: 0 success, 1 bad input, 2 bad usage.\n");
}

// Expects the program name as the first argument, because QCommandLineParser skips it. The steps
// depend on each other: the parser must succeed before options can be queried, help and version
// come before the command is looked at, and the command's shape must be known before any option
// can be judged. Most option blocks follow one pattern: not given leaves the default, then wrong
// command, given twice and bad value are refused in that order.
CliInvocation CliInvocation::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Reads a single dash with several letters as one long name, so "-seed 5" means "--seed 5".
    // The price is that short options cannot be run together: "-hv" is looked up as a single
    // option and refused.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")}, {},
                                          QStringLiteral("PATH"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), {}, QStringLiteral("N"));
    const QCommandLineOption fromOption(QStringLiteral("from"), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption toOption(QStringLiteral("to"), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption capoShapesOption(QStringLiteral("capo-shapes"));
    const QCommandLineOption fitPagesOption(QStringLiteral("fit-pages"), {}, QStringLiteral("N"));
    const QCommandLineOption repeatOption(QStringLiteral("repeat-choruses"));
    const QCommandLineOption breaksOption(QStringLiteral("page-break-columns"));
    const QCommandLineOption instrumentOption(QStringLiteral("instrument"), {},
                                              QStringLiteral("NAME"));
    const QCommandLineOption allOption(QStringLiteral("all"));
    const QCommandLineOption chordsOption(QStringLiteral("chords"), {}, QStringLiteral("NAMES"));
    const QCommandLineOption diagramsOption(QStringLiteral("diagrams"), {},
                                            QStringLiteral("INSTRUMENT"));
    const QCommandLineOption diagramsAtOption(QStringLiteral("diagrams-at"), {},
                                              QStringLiteral("PLACE"));
    const QCommandLineOption partOption(QStringLiteral("part"), {}, QStringLiteral("NAME"));
    const QCommandLineOption styleOption(QStringLiteral("chord-style"), {},
                                         QStringLiteral("STYLE"));
    const QCommandLineOption fontOption(QStringLiteral("font"), {}, QStringLiteral("FACE"));
    parser.addOptions({helpOption, versionOption, outputOption, seedOption, fromOption, toOption,
                       capoShapesOption, fitPagesOption, repeatOption, breaksOption,
                       instrumentOption, allOption, chordsOption, diagramsOption, diagramsAtOption,
                       partOption, styleOption, fontOption});

    // An unknown option or a missing value ends the parse here, even when --help is also on the
    // line.
    if (!parser.parse(protectNegativeNumbers(arguments)))
        return refusal(parser.errorText());

    CliInvocation invocation;
    // Answered before the positionals are examined, so "render --help" shows the help instead of
    // complaining about a missing song. Help also wins when --version is given too.
    if (parser.isSet(helpOption)) {
        invocation.action = Action::ShowHelp;
        return invocation;
    }
    if (parser.isSet(versionOption)) {
        invocation.action = Action::ShowVersion;
        return invocation;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return refusal(QStringLiteral("no command given (see plimsy-chord --help)"));
    // The command word is restored as well, so that a line starting with "-3" is refused as
    // unknown command '-3' without the marker showing in the message.
    invocation.command = restoreNegativeNumber(positional.takeFirst());
    // From the null check on, shape is valid for the rest of the function, and every option test
    // below relies on it.
    const CommandShape *shape = findShape(invocation.command);
    if (!shape) {
        return refusal(QStringLiteral("unknown command '%1' (see plimsy-chord --help)")
                           .arg(invocation.command));
    }
    // Operands are stored without the marker before they are counted or quoted. For "transpose
    // song.plx -3" this leaves "song.plx" and "-3", matching the count of 2 in the table.
    for (const QString &operand : std::as_const(positional))
        invocation.operands.append(restoreNegativeNumber(operand));
    if (invocation.operands.size() < shape->operandCount) {
        return refusal(QStringLiteral("'%1' is missing an argument (see plimsy-chord --help)")
                           .arg(invocation.command));
    }
    // The index operandCount is the first surplus operand, and it exists because the size is
    // greater. For "check a b" the count is 1, so at(1) names "b".
    if (invocation.operands.size() > shape->operandCount) {
        return refusal(QStringLiteral("unexpected argument '%1' for '%2'")
                           .arg(invocation.operands.at(shape->operandCount), invocation.command));
    }

    // values() returns every occurrence, which is how a repeated option is noticed; value() would
    // quietly give just the last one.
    const QStringList outputs = parser.values(outputOption);
    if (!outputs.isEmpty()) {
        if (!shape->takesOutput)
            return refusal(QStringLiteral("'%1' takes no -o option").arg(invocation.command));
        if (outputs.size() > 1)
            return refusal(QStringLiteral("-o is given more than once"));
        if (outputs.first().isEmpty())
            return refusal(QStringLiteral("-o needs a file path"));
        invocation.outputPath = outputs.first();
    }

    const QStringList seeds = parser.values(seedOption);
    if (!seeds.isEmpty()) {
        if (!shape->takesSeed)
            return refusal(QStringLiteral("'%1' takes no --seed option").arg(invocation.command));
        if (seeds.size() > 1)
            return refusal(QStringLiteral("--seed is given more than once"));
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        bool ok = false;
        const quint64 seed = seeds.first().toULongLong(&ok);
        // Both tests are needed. The pattern admits digits alone and so rules out a sign, as in
        // "+7", while ok catches a number too large for 64 bits: 18446744073709551616 is all
        // digits but equals 2^64 and is refused.
        if (!digits.match(seeds.first()).hasMatch() || !ok) {
            return refusal(
                QStringLiteral("--seed needs a non-negative integer below 2^64, not '%1'")
                    .arg(seeds.first()));
        }
        invocation.seed = seed;
    }

    // --from and --to name one of the formats, once, for the command that
    // takes it.
    const auto formatOption = [&](const QCommandLineOption &option, bool takes,
                                  std::optional<QString> &target) -> std::optional<QString> {
        // The returned string is an error message, so an empty optional means success, whether the
        // option was absent or valid. The target is written only after all checks pass. The flag
        // is built from the option's first name, giving "--from" or "--to" in the messages.
        const QString flag = QStringLiteral("--") + option.names().constFirst();
        const QStringList values = parser.values(option);
        if (values.isEmpty())
            return std::nullopt;
        if (!takes)
            return QStringLiteral("'%1' takes no %2 option").arg(invocation.command, flag);
        if (values.size() > 1)
            return QStringLiteral("%1 is given more than once").arg(flag);
        if (!formatWords().contains(values.first()))
            return QStringLiteral("%1 must be chordpro, chart or lyrics, not '%2'")
                .arg(flag, values.first());
        target = values.first();
        return std::nullopt;
    };
    if (const auto error = formatOption(fromOption, shape->takesFrom, invocation.from))
        return refusal(*error);
    // --to has two meanings, chosen by the command. With takesKey any single text is stored
    // unexamined; otherwise it must be a format word, and needsTo decides whether the command
    // takes it at all. Testing takesKey first keeps a key such as "Gb" away from the list of
    // formats.
    if (shape->takesKey) {
        // transpose --to KEY: the key is checked against the song later.
        const QStringList keys = parser.values(toOption);
        if (keys.size() > 1)
            return refusal(QStringLiteral("--to is given more than once"));
        if (!keys.isEmpty())
            invocation.to = keys.first();
    } else if (const auto error = formatOption(toOption, shape->needsTo, invocation.to)) {
        return refusal(*error);
    }
    // Handled before --chords on purpose of order: if both are given, "--chords sounding" further
    // down sets soundingChords back to true and wins, wherever the two stand on the command line.
    if (parser.isSet(capoShapesOption)) {
        if (!shape->takesCapoShapes)
            return refusal(
                QStringLiteral("'%1' takes no --capo-shapes option").arg(invocation.command));
        invocation.soundingChords = false;
    }
    if (parser.isSet(repeatOption)) {
        if (!shape->takesCapoShapes) // the render options go together
            return refusal(
                QStringLiteral("'%1' takes no --repeat-choruses option").arg(invocation.command));
        invocation.repeatChoruses = true;
    }
    const QStringList instruments = parser.values(instrumentOption);
    // The two options share a block because they belong to the same command. If neither is given
    // nothing changes; with --all alone, instrument keeps its default. A refusal names
    // --instrument when both are present.
    if (!instruments.isEmpty() || parser.isSet(allOption)) {
        const QString flag =
            instruments.isEmpty() ? QStringLiteral("--all") : QStringLiteral("--instrument");
        if (!shape->takesInstrument)
            return refusal(QStringLiteral("'%1' takes no %2 option").arg(invocation.command, flag));
        if (instruments.size() > 1)
            return refusal(QStringLiteral("--instrument is given more than once"));
        if (!instruments.isEmpty() && !Instrument::byId(instruments.first()))
            return refusal(QStringLiteral("--instrument must be guitar, ukulele, baritone-ukulele "
                                          "or mandolin, not '%1'")
                               .arg(instruments.first()));
        if (!instruments.isEmpty())
            invocation.instrument = instruments.first();
        invocation.allFingerings = parser.isSet(allOption);
    }
    const QStringList diagrams = parser.values(diagramsOption);
    const QStringList diagramsAt = parser.values(diagramsAtOption);
    // Either option may be given without the other, so each value is tested only if it is there.
    // Both are checked completely before anything is stored.
    if (!diagrams.isEmpty() || !diagramsAt.isEmpty()) {
        if (!shape->takesCapoShapes)
            return refusal(
                QStringLiteral("'%1' takes no --diagrams option").arg(invocation.command));
        if (diagrams.size() > 1 || diagramsAt.size() > 1)
            return refusal(QStringLiteral("--diagrams is given more than once"));
        if (!diagrams.isEmpty() && diagrams.first() != u"none" &&
            !isDiagramInstrument(diagrams.first()))
            return refusal(QStringLiteral("--diagrams must be guitar, ukulele, baritone-ukulele, "
                                          "mandolin, piano or none, not '%1'")
                               .arg(diagrams.first()));
        std::optional<DiagramPlacement> at;
        if (!diagramsAt.isEmpty())
            at = diagramPlacementFromName(diagramsAt.first());
        // Refuses an unknown name as well as a name that maps to DiagramPlacement::None: diagrams
        // are switched off through "--diagrams none", not through their place.
        if (!diagramsAt.isEmpty() && (!at || *at == DiagramPlacement::None))
            return refusal(QStringLiteral("--diagrams-at must be top, bottom or right, not '%1'")
                               .arg(diagramsAt.first()));
        // "none" is stored as a null string, whereas leaving the option out does not touch
        // diagrams at all. Without --diagrams-at, the empty optional is stored as the place.
        if (!diagrams.isEmpty())
            invocation.diagrams = diagrams.first() == u"none" ? QString() : diagrams.first();
        invocation.diagramsAt = at;
    }
    const QStringList parts = parser.values(partOption);
    if (!parts.isEmpty()) {
        if (!shape->takesCapoShapes)
            return refusal(QStringLiteral("'%1' takes no --part option").arg(invocation.command));
        if (parts.size() > 1)
            return refusal(QStringLiteral("--part is given more than once"));
        invocation.part = SheetPart::named(parts.first());
        // The accepted names in this message come from SheetPart::names(), so unlike the other
        // messages it needs no edit when a part is added.
        if (!invocation.part)
            return refusal(QStringLiteral("--part must be one of %1, not '%2'")
                               .arg(SheetPart::names().join(QStringLiteral(", ")), parts.first()));
    }
    const QStringList styles = parser.values(styleOption);
    if (!styles.isEmpty()) {
        if (!shape->takesCapoShapes)
            return refusal(
                QStringLiteral("'%1' takes no --chord-style option").arg(invocation.command));
        if (styles.size() > 1)
            return refusal(QStringLiteral("--chord-style is given more than once"));
        if (styles.first() == u"plain")
            invocation.chordStyle = ChordStyle::Plain;
        else if (styles.first() == u"chips")
            invocation.chordStyle = ChordStyle::Chips;
        else
            return refusal(QStringLiteral("--chord-style must be chips or plain, not '%1'")
                               .arg(styles.first()));
    }
    const QStringList fonts = parser.values(fontOption);
    if (!fonts.isEmpty()) {
        if (!shape->takesCapoShapes)
            return refusal(QStringLiteral("'%1' takes no --font option").arg(invocation.command));
        if (fonts.size() > 1)
            return refusal(QStringLiteral("--font is given more than once"));
        // The result is stored first and tested afterwards; an unknown name leaves it empty, and
        // refusal() then returns a separate invocation.
        invocation.typeface = sheetTypefaceFromName(fonts.first());
        if (!invocation.typeface)
            return refusal(
                QStringLiteral("--font must be mono, sans or serif, not '%1'").arg(fonts.first()));
    }
    const QStringList chordNames = parser.values(chordsOption);
    if (!chordNames.isEmpty()) {
        if (!shape->takesCapoShapes)
            return refusal(QStringLiteral("'%1' takes no --chords option").arg(invocation.command));
        if (chordNames.size() > 1)
            return refusal(QStringLiteral("--chords is given more than once"));
        const auto names = chordNamesNamed(chordNames.first());
        // "sounding" is tested before the lookup result because it sets a different field: it
        // turns soundingChords on and leaves chordNames at its default. Any other word must be
        // known to chordNamesNamed(), and the last branch may dereference names only because the
        // one before it has returned on an empty result.
        if (chordNames.first() == u"sounding")
            invocation.soundingChords = true;
        else if (!names)
            return refusal(
                QStringLiteral("--chords must be letters, sounding, numbers or roman, not '%1'")
                    .arg(chordNames.first()));
        else
            invocation.chordNames = *names;
    }
    if (parser.isSet(breaksOption)) {
        if (!shape->takesCapoShapes)
            return refusal(QStringLiteral("'%1' takes no --page-break-columns option")
                               .arg(invocation.command));
        invocation.pageBreakColumns = true;
    }
    const QStringList fits = parser.values(fitPagesOption);
    if (!fits.isEmpty()) {
        // The same commands that take --capo-shapes: those that lay out a sheet.
        if (!shape->takesCapoShapes)
            return refusal(
                QStringLiteral("'%1' takes no --fit-pages option").arg(invocation.command));
        if (fits.size() > 1)
            return refusal(QStringLiteral("--fit-pages is given more than once"));
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
        const int pages = fits.first().toInt();
        // The pattern allows at most four digits, so an accepted text is at most 9999 and cannot
        // overflow an int; the range then narrows it to 1 to 1000. "1000" and "0012" (12 pages)
        // pass, while "0", "1001", "+5" and "00012" are refused.
        if (!digits.match(fits.first()).hasMatch() || pages < 1 || pages > 1000)
            return refusal(QStringLiteral("--fit-pages needs a number of pages from 1 to 1000, "
                                          "not '%1'")
                               .arg(fits.first()));
        invocation.fitPages = pages;
    }
    // Catches a --to that was left out altogether; a wrong word was already refused by
    // formatOption. It concerns "export", the one row with needsTo, and not "transpose", where
    // --to is optional.
    if (shape->needsTo && !invocation.to)
        return refusal(
            QStringLiteral("'%1' needs --to chordpro, chart or lyrics").arg(invocation.command));

    // Set last, so RunCommand is assigned only to an invocation whose command, operands and
    // options have passed every check above.
    invocation.action = Action::RunCommand;
    return invocation;
}

} // namespace plimsy
