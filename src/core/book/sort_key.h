#pragma once

#include <QString>

namespace plimsy {

// How a songbook files a title or a name: case and accents ignored, and a
// leading "The", "A" or "An" ("The Water Is Wide" under W), and numbers
// by their value ("Psalm 9" before "Psalm 23").
QString bookSortKey(const QString &text);

} // namespace plimsy
