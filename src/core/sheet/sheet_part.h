#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace plimsy {

struct PdfLayoutSettings;
struct Song;

// One player's part of a song: the whole sheet, the words alone for the
// singers, the chords for a transposing instrument, the shapes under a
// capo the guitarist chooses, or the sounding chords for the keys.
struct SheetPart
{
    enum class Kind { Full, Lyrics, Chords, Bb, Eb, F, Capo, Keys };

    Kind kind = Kind::Full;
    int capo = 0; // for Capo: 0 to 11

    // "full", "lyrics", "chords", "bb", "eb", "f", "capo-3", "keys".
    static std::optional<SheetPart> named(QStringView name);
    QString name() const;
    // As a menu names it: "Full Sheet", "Lyrics", "Chord Chart",
    // "B♭ Instruments", "Capo 3", "Keys".
    QString label() const;
    // The parts a menu offers, in its order (the capos 1 to 7 among them).
    static QList<SheetPart> offered();
    // Every name, for help and refusals ("capo-N" for the capos).
    static QStringList names();
    // The semitones a transposing instrument's part is written above the
    // sounding pitch (0 for the rest).
    int writtenAbove() const;

    friend bool operator==(const SheetPart &, const SheetPart &) = default;
};

// The song as the part shows it, and the sheet's settings for it: the
// song's file is never touched (the caller passes a copy). Answers a note
// when the part cannot be quite what was asked ("the song has no chords").
std::optional<QString> applySheetPart(const SheetPart &part, Song &song,
                                      PdfLayoutSettings &settings);

} // namespace plimsy
