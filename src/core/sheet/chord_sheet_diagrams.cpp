// The chord diagrams of a sheet: one per chord the song uses, each named,
// with the nut (or the fret it starts at), dots, open and muted marks and
// barres, laid in rows across the sheet.
#include "chord_sheet_layout_builder.h"
#include "theory/chord_notation.h"
#include "theory/fingering_finder.h"

#include <cmath>
#include <QSet>

namespace plimsy {

namespace {

constexpr double stringGap = 6.0;
constexpr double fretGap = 7.5;
constexpr int fretsShown = 4;
constexpr double nameSize = 9.0;
constexpr double markSize = 6.0;   // the base fret's number
constexpr double markRadius = 1.8; // open and muted marks
constexpr double gridTop = 22.0;   // below the name and the open/muted marks
constexpr double dotRadius = 2.3;
constexpr double lineWidth = 0.5;
constexpr double diagramHeight = gridTop + fretsShown * fretGap + 6.0;

} // namespace

SheetFlowPiece ChordSheetLayoutBuilder::buildDiagrams(const Song &song) const
{
    SheetFlowPiece piece;
    const std::optional<Instrument> instrument = Instrument::byId(m_settings.diagramInstrument);
    if (!instrument)
        return piece;
    QStringList symbols;
    QSet<QString> seen;
    for (const LyricLine &line : song.lines) {
        for (const Chord &chord : line.chords) {
            if (!seen.contains(chord.symbol)) {
                seen.insert(chord.symbol);
                symbols.append(chord.symbol);
            }
        }
    }
    const int strings = int(instrument->tuning.size());
    const double gridWidth = (strings - 1) * stringGap;
    const double cellWidth = gridWidth + 26.0;
    const int perRow = std::max(1, int(contentWidth() / cellWidth));
    int placed = 0;
    for (const QString &symbol : std::as_const(symbols)) {
        // The song's own choice for the chord, where it fits the instrument.
        std::optional<Fingering> best;
        for (const ChosenFingering &chosen : song.fingerings) {
            if (chosen.chord == symbol && chosen.frets.size() == strings) {
                best = Fingering::fromFrets(chosen.frets);
                if (best && !chosen.fingers.isEmpty())
                    best->fingers = chosen.fingers;
            }
        }
        if (!best)
            best = FingeringFinder::preferred(chordToEnglish(symbol, song.notation), *instrument);
        if (!best)
            continue; // no chord, or none this instrument can play
        const Fingering &fingering = *best;
        const double left = (placed % perRow) * cellWidth + 8.0;
        const double top = (placed / perRow) * diagramHeight;
        ++placed;
        // The name, centred over the grid (cut to the cell when long).
        const QString name = elided(symbol, nameSize, cellWidth - 4.0);
        double nameWidth = 0;
        for (const SheetCharacter &character : textRow(name, nameSize, {}).characters)
            nameWidth = std::max(nameWidth, character.topLeft.x() + character.size * 0.5);
        piece.rows.append(
            textRow(name, nameSize, QPointF(left + (gridWidth - nameWidth) / 2, top)));
        const double y0 = top + gridTop;
        const int base = fingering.baseFret();
        // The strings, the frets, and the nut or the first fret's number.
        for (int s = 0; s < strings; ++s) {
            const double x = left + s * stringGap;
            piece.rules.append(SheetRule{{x, y0}, {x, y0 + fretsShown * fretGap}, lineWidth});
        }
        for (int f = 0; f <= fretsShown; ++f) {
            const double y = y0 + f * fretGap;
            piece.rules.append(
                SheetRule{{left, y}, {left + gridWidth, y}, f == 0 && base == 1 ? 2.0 : lineWidth});
        }
        if (base > 1) {
            piece.rows.append(textRow(QStringLiteral("%1fr").arg(base), markSize,
                                      QPointF(left + gridWidth + 3.0, y0 + 1.0)));
        }
        for (int s = 0; s < strings; ++s) {
            const double x = left + s * stringGap;
            const int fret = fingering.frets.value(s, -1);
            if (fret <= 0) {
                // Over the nut: a ring for an open string, a cross for a
                // muted one, drawn as lines (a text run each would cost the
                // PDF more than the diagram).
                const QPointF centre(x, y0 - markRadius - 2.0);
                if (fret < 0) {
                    const QPointF d(markRadius, markRadius);
                    const QPointF e(markRadius, -markRadius);
                    piece.rules.append(SheetRule{centre - d, centre + d, lineWidth});
                    piece.rules.append(SheetRule{centre - e, centre + e, lineWidth});
                    continue;
                }
                constexpr int sides = 10;
                for (int k = 0; k < sides; ++k) {
                    const double a0 = 2 * M_PI * k / sides;
                    const double a1 = 2 * M_PI * (k + 1) / sides;
                    piece.rules.append(SheetRule{
                        centre + markRadius * QPointF(std::cos(a0), std::sin(a0)),
                        centre + markRadius * QPointF(std::cos(a1), std::sin(a1)), lineWidth});
                }
                continue;
            }
            if (fingering.barreFret > 0 && fret == fingering.barreFret && s > fingering.barreFrom &&
                s <= fingering.barreTo)
                continue; // under the barre
            const double y = y0 + (fret - base + 0.5) * fretGap;
            if (fingering.barreFret > 0 && fret == fingering.barreFret &&
                s == fingering.barreFrom) {
                piece.rules.append(SheetRule{
                    {x, y}, {left + fingering.barreTo * stringGap, y}, 2 * dotRadius, true});
                continue;
            }
            piece.rules.append(SheetRule{{x, y}, {x, y}, 2 * dotRadius, true});
        }
    }
    if (placed > 0)
        piece.height = ((placed - 1) / perRow + 1) * diagramHeight;
    return piece;
}

} // namespace plimsy
