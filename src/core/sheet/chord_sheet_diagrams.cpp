// The chord diagrams of a sheet: one per chord the song uses, each named,
// laid in rows across the sheet or in a column beside the lyrics.
#include "chord_diagram_shape.h"
#include "chord_sheet_layout_builder.h"
#include "interchange/chord_tokens.h"
#include "keyboard_diagram_shape.h"
#include "theory/chord_notation.h"
#include "theory/song_fingering.h"

#include <QSet>

namespace plimsy {

namespace {

constexpr double nameSize = 9.0;
constexpr double markSize = 6.0; // the base fret's number
constexpr double gridTop = 22.0; // below the name and the open and muted marks
// 22 + 30 + 6 = 58 points for each row of diagrams, the last 6 keeping it off the next row's
// names.
constexpr double diagramHeight = gridTop + ChordDiagramShape::gridHeight + 6.0;
// Beside the grid: the base fret's number on the right, a little air left.
constexpr double cellMargin = 26.0;
// Taken out of cellMargin, so 18 points remain right of the grid for the base fret's number.
constexpr double cellIndent = 8.0;

} // namespace

// Chords come in the order the song first uses them, once per symbol as written: two spellings of
// one chord count as two. An instrument id that is neither the piano nor known gives an empty
// list.
QList<ChordSheetLayoutBuilder::Diagram>
ChordSheetLayoutBuilder::diagramChords(const Song &song) const
{
    QList<Diagram> diagrams;
    if (m_settings.diagramInstrument == pianoInstrumentId()) {
        QSet<QString> seen;
        for (const LyricLine &line : song.lines) {
            for (const Chord &chord : line.chords) {
                if (seen.contains(chord.symbol) || ChordTokens::isNoChord(chord.symbol))
                    continue;
                seen.insert(chord.symbol);
                // The name stays as the song writes it; only the lookup uses the English form. The
                // entry is added whatever the lookup gives, since addKeyboardDiagram copes with an
                // empty voicing.
                diagrams.append(
                    Diagram{chord.symbol, Fingering{}, true,
                            keyboardVoicing(chordToEnglish(chord.symbol, song.notation))});
            }
        }
        return diagrams;
    }
    const std::optional<Instrument> instrument = Instrument::byId(m_settings.diagramInstrument);
    if (!instrument)
        return diagrams;
    QSet<QString> seen;
    for (const LyricLine &line : song.lines) {
        for (const Chord &chord : line.chords) {
            if (seen.contains(chord.symbol))
                continue;
            // Marked before the fingering is looked up, so a chord without one is not tried again
            // at its next use.
            seen.insert(chord.symbol);
            // A chord no hand can play on this instrument gets no diagram.
            if (std::optional<Fingering> fingering = songFingering(song, chord.symbol, *instrument))
                diagrams.append(Diagram{chord.symbol, std::move(*fingering)});
        }
    }
    return diagrams;
}

double ChordSheetLayoutBuilder::diagramCellWidth() const
{
    if (m_settings.diagramInstrument == pianoInstrumentId())
        return KeyboardVoicing::whiteKeys * KeyboardDiagramShape::whiteWidth + 10.0;
    const std::optional<Instrument> instrument = Instrument::byId(m_settings.diagramInstrument);
    const int strings = instrument ? int(instrument->tuning.size()) : 6;
    // Six strings make 5 * 6 + 26 = 56 points.
    return (strings - 1) * ChordDiagramShape::stringGap + cellMargin;
}

double ChordSheetLayoutBuilder::diagramHeight()
{
    // Qualified because inside the class the plain name means this method, not the constant.
    return ::plimsy::diagramHeight;
}

// Fills a grid of equal cells from left to right, then down, with positions relative to the
// piece's own top left corner. No diagrams give an empty piece.
SheetFlowPiece ChordSheetLayoutBuilder::buildDiagrams(const QList<Diagram> &diagrams,
                                                      int perRow) const
{
    SheetFlowPiece piece;
    if (diagrams.isEmpty())
        return piece;
    const std::optional<Instrument> instrument = Instrument::byId(m_settings.diagramInstrument);
    const int strings = instrument ? int(instrument->tuning.size()) : 0;
    const double cellWidth = diagramCellWidth();
    // Keeps the remainder and division below from dividing by zero when not even one cell fits.
    perRow = std::max(1, perRow);
    int placed = 0;
    for (const Diagram &diagram : diagrams) {
        // With four 56-point cells a row, the sixth diagram (placed is 5) lands in column 1 of row
        // 1: left 64, top 58.
        const double left = (placed % perRow) * cellWidth + cellIndent;
        const double top = (placed / perRow) * ::plimsy::diagramHeight;
        ++placed;
        if (diagram.onKeys) {
            addKeyboardDiagram(piece, diagram, QPointF(left, top), cellWidth);
            continue;
        }
        const ChordDiagramShape shape(diagram.fingering, strings, m_settings.leftHanded);
        const double gridWidth = shape.gridWidth();
        // The name, centred over the grid (cut to the cell when long).
        const QString name = elided(diagram.name, nameSize, cellWidth - 4.0);
        // The name is laid out once at the origin just to measure it. A character gives its left
        // edge and size, so half the size stands in for the last one's width.
        double nameWidth = 0;
        for (const SheetCharacter &character : textRow(name, nameSize, {}).characters)
            nameWidth = std::max(nameWidth, character.topLeft.x() + character.size * 0.5);
        // A name wider than the grid starts left of it: 40 points over a grid of 30 moves it 5 to
        // the left.
        piece.rows.append(
            textRow(name, nameSize, QPointF(left + (gridWidth - nameWidth) / 2, top)));
        const double y0 = top + gridTop;
        if (shape.baseFret() > 1) {
            piece.rows.append(
                textRow(QStringLiteral("%1fr").arg(shape.baseFret()), markSize,
                        QPointF(left + gridWidth + ChordDiagramShape::fretLabelGap, y0 + 1.0)));
        }
        piece.rules.append(shape.rules(QPointF(left, y0)));
    }
    // Rounds up to whole rows: five diagrams at four a row make 4 / 4 + 1 = 2. At least one is
    // placed by now, so the subtraction cannot go negative.
    const int rows = (placed - 1) / perRow + 1;
    piece.height = rows * ::plimsy::diagramHeight;
    return piece;
}

// Keyboard counterpart of the fretted branch in buildDiagrams, with the name centred over the keys
// in the same way.
void ChordSheetLayoutBuilder::addKeyboardDiagram(SheetFlowPiece &piece, const Diagram &diagram,
                                                 QPointF topLeft, double cellWidth) const
{
    const double width = KeyboardVoicing::whiteKeys * KeyboardDiagramShape::whiteWidth;
    const QString name = elided(diagram.name, nameSize, cellWidth - 4.0);
    double nameWidth = 0;
    for (const SheetCharacter &character : textRow(name, nameSize, {}).characters)
        nameWidth = std::max(nameWidth, character.topLeft.x() + character.size * 0.5);
    piece.rows.append(textRow(name, nameSize, topLeft + QPointF((width - nameWidth) / 2, 0)));
    // The keys start 6 points higher than a fretted grid would, as no open or muted marks need
    // room above them.
    const QPointF keyboardAt = topLeft + QPointF(0, gridTop - 6.0);
    if (!diagram.voicing) {
        // Named, with a word for why there are no keys under the name.
        piece.rows.append(textRow(QStringLiteral("no voicing"), markSize,
                                  keyboardAt + QPointF(width / 2 - 14.0, 8.0)));
        return;
    }
    piece.rules.append(KeyboardDiagramShape(*diagram.voicing).rules(keyboardAt));
}

} // namespace plimsy
