/*
 * Turns a keyboard voicing into a flat list of strokes, with no painter involved. The outline and
 * the lines between white keys come first, then the black keys, then the marks, each placed from
 * the key's centre. One test of whether a key is marked serves both later passes, so a black key
 * left open is also one that gets a dot or ring.
 */
#include "keyboard_diagram_shape.h"

#include <cmath>

namespace plimsy {

namespace {

// Twelve straight strokes of 30 degrees each stand in for the circle; the last ends at the full
// turn, closing it.
void addRing(QList<SheetRule> &rules, QPointF centre, double radius, double width)
{
    constexpr int sides = 12;
    for (int k = 0; k < sides; ++k) {
        const double a0 = 2 * M_PI * k / sides;
        const double a1 = 2 * M_PI * (k + 1) / sides;
        rules.append(SheetRule{centre + radius * QPointF(std::cos(a0), std::sin(a0)),
                               centre + radius * QPointF(std::cos(a1), std::sin(a1)), width});
    }
}

void addBox(QList<SheetRule> &rules, const QRectF &box, double width)
{
    rules.append(SheetRule{box.topLeft(), box.topRight(), width});
    rules.append(SheetRule{box.topRight(), box.bottomRight(), width});
    rules.append(SheetRule{box.bottomRight(), box.bottomLeft(), width});
    rules.append(SheetRule{box.bottomLeft(), box.topLeft(), width});
}

} // namespace

KeyboardDiagramShape::KeyboardDiagramShape(const KeyboardVoicing &voicing) : m_voicing(voicing) {}

// Counts the white keys below this one. If the lowest key is a C, C sharp has one before it and
// lies at 4.4, while D lies at 1.5 * 4.4 = 6.6.
double KeyboardDiagramShape::keyCentre(int key) const
{
    int whitesBefore = 0;
    for (int k = m_voicing.lowestKey; k < key; ++k) {
        if (!isBlackKey(k))
            ++whitesBefore;
    }
    // A black key sits on the line between the white keys either side.
    return isBlackKey(key) ? whitesBefore * whiteWidth : (whitesBefore + 0.5) * whiteWidth;
}

QList<SheetRule> KeyboardDiagramShape::rules(QPointF topLeft) const
{
    QList<SheetRule> rules;
    const double left = topLeft.x();
    const double top = topLeft.y();
    addBox(rules, QRectF(left, top, width(), height), lineWidth);
    // Between white keys: from the top, or from under the black key there.
    int white = 0;
    // Stops before the highest key, because the outline already draws the right edge.
    for (int key = m_voicing.lowestKey; key < m_voicing.highestKey(); ++key) {
        if (isBlackKey(key))
            continue;
        ++white;
        const double x = left + white * whiteWidth;
        // A line from the top would run through the inside of a black key that is left open.
        const double from = isBlackKey(key + 1) ? top + blackHeight : top;
        rules.append(SheetRule{{x, from}, {x, top + height}, lineWidth});
    }
    // The bass is tested by itself, so it is marked even when the chord's keys do not include it.
    const auto marked = [&](int key) {
        return m_voicing.keys.contains(key) || m_voicing.bass == key;
    };
    for (int key = m_voicing.lowestKey; key <= m_voicing.highestKey(); ++key) {
        if (!isBlackKey(key))
            continue;
        const double x = left + keyCentre(key);
        if (marked(key)) {
            addBox(rules, QRectF(x - blackWidth / 2, top, blackWidth, blackHeight), lineWidth);
        } else {
            // A single vertical stroke as wide as the key fills it.
            rules.append(SheetRule{{x, top}, {x, top + blackHeight}, blackWidth});
        }
    }
    for (int key = m_voicing.lowestKey; key <= m_voicing.highestKey(); ++key) {
        if (!marked(key))
            continue;
        const double x = left + keyCentre(key);
        // Marks sit 12 points down on a black key and 20.5 on a white one, which keeps the white
        // key's dot below the black keys' 15.
        const double y = top + (isBlackKey(key) ? blackHeight - 3.0 : height - 3.5);
        // Tested first, so a bass that is also a chord key gets the ring and no dot.
        if (m_voicing.bass == key)
            addRing(rules, QPointF(x, y), dotRadius, lineWidth); // the bass, apart
        else
            rules.append(SheetRule{{x, y}, {x, y}, 2 * dotRadius, true});
    }
    return rules;
}

} // namespace plimsy
