#pragma once

#include "model/chord.h"

#include <QList>
#include <QStringView>

namespace plimsy {

// The chords of a line after its text went from `before` to `after`, each
// kept on the character it stood on. The edit is found as the stretch
// between the longest common start and end of the two texts: a chord before
// it stays, a chord after it (or past the end) moves by the change in
// length, and a chord on a replaced character goes to the character that
// took its place, or, where characters were only deleted, to the next
// character (the last one at the end of the line). Negative indexes stay.
QList<Chord> chordsFollowingEdit(QStringView before, QStringView after, QList<Chord> chords);

} // namespace plimsy
