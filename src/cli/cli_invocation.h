#pragma once

#include "model/song_layout.h"
#include "sheet/sheet_part.h"
#include "theory/chord_degrees.h"

#include <optional>
#include <QString>
#include <QStringList>

namespace plimsy {

// One parsed command line of plimsy-chord: which command, its operands and
// options, or why the line is malformed.
struct CliInvocation
{
    enum class Action { RunCommand, ShowHelp, ShowVersion, UsageError };

    Action action = Action::UsageError;
    QString command;
    QStringList operands;
    std::optional<QString> outputPath;
    std::optional<quint64> seed;
    std::optional<QString> from;   // import: chordpro, chart or lyrics
    std::optional<QString> to;     // export: chordpro, chart or lyrics; transpose: a key
    bool repeatChoruses = false;   // render: a recall prints its chorus in full
    bool pageBreakColumns = false; // render: in two columns a page break starts a column
    bool soundingChords = false;   // render --chords sounding: not the shapes under a capo
    std::optional<int> fitPages;   // render: as large as fits this many pages
    ChordNames chordNames = ChordNames::Letters;   // render --chords
    std::optional<QString> diagrams;               // render --diagrams INSTRUMENT (empty: none)
    std::optional<DiagramPlacement> diagramsAt;    // render --diagrams-at
    std::optional<SheetPart> part;                 // render --part NAME
    std::optional<ChordStyle> chordStyle;          // render --chord-style chips|plain
    std::optional<SheetTypeface> typeface;         // render --font mono|sans|serif
    QString instrument = QStringLiteral("guitar"); // chord
    bool allFingerings = false;                    // chord --all
    QString usageError;

    // `arguments` includes the program name first, as QCoreApplication gives it.
    static CliInvocation parse(const QStringList &arguments);
    static QString helpText();
};

} // namespace plimsy
