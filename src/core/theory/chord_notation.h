#pragma once

#include "model/song.h"

#include <optional>
#include <QString>
#include <QStringView>

namespace plimsy {

// The theory works in English; a song in another notation is read into it
// and written back out of it.

QString chordNotationName(ChordNotation notation); // "english", "german", "solfege"
std::optional<ChordNotation> chordNotationNamed(QStringView name);

// A chord symbol from `notation` into English ("Fis7" -> "F#7", "Hm" ->
// "Bm", "Lam" -> "Am"), and back ("Bb" -> "B" in German, "Sib" in
// solfège). Text that is no chord in that notation is kept as it is.
QString chordToEnglish(const QString &symbol, ChordNotation notation);
QString chordFromEnglish(const QString &symbol, ChordNotation notation);

// Every chord of the song in English, or from English into `notation`.
Song withChordsInEnglish(Song song);
void writeChordsIn(Song &song, ChordNotation notation);
// The song's chord names, and those of its chosen fingerings, rewritten
// from its notation into `notation`.
void renameChordsInto(Song &song, ChordNotation notation);

// The notation a set of chord names is written in: German when one names
// an H (or a German "-is"/"-es" note), solfège when one starts with a
// solfège name; else English.
ChordNotation detectChordNotation(const QStringList &symbols);

} // namespace plimsy
