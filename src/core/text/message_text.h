#pragma once

#include <QString>

namespace plimsy {

// Characters that change how text around them reads without being seen:
// the bidi embeddings, overrides and isolates, the direction marks, and
// the zero-width space, word joiner and byte-order mark. Joiners that
// scripts and emoji need (U+200C, U+200D) are not among them.
bool isDeceptiveInvisible(char32_t codePoint);

// A text that came from outside (a file's name, a value in a file), made
// safe to show in a message: control characters and deceptive invisibles
// are written out ("\e", "\t", "\x07", "\u202E"), line breaks become
// spaces so a message stays one line, everything else is left as it is.
QString escapedForMessage(const QString &text);

// A long message cut at `limit` characters (a whole character), saying how
// much was left: "… (409880 more characters)".
QString cutForMessage(const QString &text, qsizetype limit);

} // namespace plimsy
