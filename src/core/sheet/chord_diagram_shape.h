#pragma once

#include "chord_sheet_layout.h"
#include "theory/fingering.h"

#include <QList>

namespace plimsy {

// The lines and dots of one chord diagram, in points: the strings, the frets
// with the nut (or not, when it starts higher up), the dots, the barre and
// the open and muted marks above the nut. The sheet and the editor's
// diagrams draw the same shape; the name and the base fret's number are
// text, which each sets in its own font.
class ChordDiagramShape
{
public:
    static constexpr double stringGap = 6.0;
    static constexpr double fretGap = 7.5;
    static constexpr int fretsShown = 4;
    static constexpr double markRadius = 1.8;
    // Room above the grid for the open and muted marks.
    static constexpr double marksHeight = 2 * markRadius + 3.0;
    static constexpr double dotRadius = 2.3;
    // From the edge string to the base fret's label: clear of a dot or a
    // barre's end on that string.
    static constexpr double fretLabelGap = dotRadius + 1.5;
    static constexpr double lineWidth = 0.5;
    static constexpr double nutWidth = 2.0;
    static constexpr double gridHeight = fretsShown * fretGap;

    // Mirrored: the highest string on the left, as a left-handed player
    // sees the neck.
    ChordDiagramShape(const Fingering &fingering, int strings, bool mirrored);

    double gridWidth() const { return (m_strings - 1) * stringGap; }
    // 1: the grid starts at the nut; else the fret its first row is.
    int baseFret() const { return m_fingering.baseFret(); }
    // Everything, with the grid's top left corner (the nut's left end) at
    // `gridTopLeft`.
    QList<SheetRule> rules(QPointF gridTopLeft) const;

private:
    double stringX(int string) const;

    Fingering m_fingering;
    int m_strings;
    bool m_mirrored;
};

} // namespace plimsy
