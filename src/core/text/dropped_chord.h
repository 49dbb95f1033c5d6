#pragma once

#include <optional>
#include <QString>
#include <QtGlobal>

namespace plimsy {

// Text dragged in from another app becomes a chord only when it could be
// one: a single short line. A paragraph dropped by accident must not land on
// the sheet as a "chord".
constexpr qsizetype maxDroppedChordLength = 16;

// The trimmed symbol, or nothing when the text is empty, holds a line break
// or another control character, or is longer than maxDroppedChordLength
// characters (code points).
std::optional<QString> chordSymbolFromDroppedText(const QString &text);

} // namespace plimsy
