/*
 * Turns a fingering into plain line segments: first the grid of strings and frets, then for each
 * string a mark above the nut, a dot or a place under the barre. Both passes place strings through
 * the same mapping, so mirroring moves the marks, dots and barre together. Nothing is painted
 * here; the segments go back to the caller, already shifted to the given origin.
 */
#include "chord_diagram_shape.h"

#include <cmath>

namespace plimsy {

ChordDiagramShape::ChordDiagramShape(const Fingering &fingering, int strings, bool mirrored)
    : m_fingering(fingering), m_strings(strings), m_mirrored(mirrored)
{}

double ChordDiagramShape::stringX(int string) const
{
    // With six strings, string 0 sits at 0, or at 30 when mirrored.
    return (m_mirrored ? m_strings - 1 - string : string) * stringGap;
}

QList<SheetRule> ChordDiagramShape::rules(QPointF origin) const
{
    QList<SheetRule> rules;
    const double left = origin.x();
    const double y0 = origin.y();
    const int base = baseFret();
    for (int s = 0; s < m_strings; ++s) {
        const double x = left + stringX(s);
        rules.append(SheetRule{{x, y0}, {x, y0 + gridHeight}, lineWidth});
    }
    for (int f = 0; f <= fretsShown; ++f) {
        const double y = y0 + f * fretGap;
        rules.append(SheetRule{
            {left, y}, {left + gridWidth(), y}, f == 0 && base == 1 ? nutWidth : lineWidth});
    }
    const Fingering &fingering = m_fingering;
    for (int s = 0; s < m_strings; ++s) {
        const double x = left + stringX(s);
        // A string the fingering has no entry for reads as -1 and is marked muted.
        const int fret = fingering.frets.value(s, -1);
        if (fret <= 0) {
            // Over the nut: a ring for an open string, a cross for a muted
            // one, drawn as lines (a text run each would cost a PDF more
            // than the whole diagram).
            const QPointF centre(x, y0 - markRadius - 2.0);
            if (fret < 0) {
                const QPointF d(markRadius, markRadius);
                const QPointF e(markRadius, -markRadius);
                rules.append(SheetRule{centre - d, centre + d, lineWidth});
                rules.append(SheetRule{centre - e, centre + e, lineWidth});
                continue;
            }
            constexpr int sides = 10;
            for (int k = 0; k < sides; ++k) {
                const double a0 = 2 * M_PI * k / sides;
                const double a1 = 2 * M_PI * (k + 1) / sides;
                rules.append(SheetRule{centre + markRadius * QPointF(std::cos(a0), std::sin(a0)),
                                       centre + markRadius * QPointF(std::cos(a1), std::sin(a1)),
                                       lineWidth});
            }
            continue;
        }
        // A string within the barre's range but fretted higher fails this test and keeps its own
        // dot.
        const bool onBarre = fingering.barreFret > 0 && fret == fingering.barreFret &&
                             s >= fingering.barreFrom && s <= fingering.barreTo;
        // The half puts the dot between two fret lines: fret 3 with base 1 lies 2.5 gaps, 18.75
        // points, below the grid's top.
        const double y = y0 + (fret - base + 0.5) * fretGap;
        if (onBarre && s == fingering.barreFrom) {
            // Mirrored, this end lies to the left of x.
            const double to = left + stringX(fingering.barreTo);
            rules.append(SheetRule{{x, y}, {to, y}, 2 * dotRadius, true});
            continue;
        }
        if (onBarre)
            continue; // under the barre
        rules.append(SheetRule{{x, y}, {x, y}, 2 * dotRadius, true});
    }
    return rules;
}

} // namespace plimsy
