#pragma once

#include "chord_sheet_layout.h"
#include "theory/keyboard_voicing.h"

#include <QList>

namespace plimsy {

// The lines and dots of a keyboard diagram, in points: the white keys'
// outline, the black keys filled, a dot on each key of the chord (a black
// key marked is left open, the dot inside it) and a ring on a bass of its
// own. The sheet and the editor's diagrams draw the same shape.
class KeyboardDiagramShape
{
public:
    static constexpr double whiteWidth = 4.4;
    static constexpr double height = 24.0;
    static constexpr double blackWidth = 2.8;
    static constexpr double blackHeight = 15.0;
    static constexpr double dotRadius = 1.3;
    static constexpr double lineWidth = 0.5;

    explicit KeyboardDiagramShape(const KeyboardVoicing &voicing);

    double width() const { return KeyboardVoicing::whiteKeys * whiteWidth; }
    // Everything, with the keyboard's top left corner at `topLeft`.
    QList<SheetRule> rules(QPointF topLeft) const;

private:
    // The key's middle, from the keyboard's left edge.
    double keyCentre(int key) const;

    KeyboardVoicing m_voicing;
};

} // namespace plimsy
