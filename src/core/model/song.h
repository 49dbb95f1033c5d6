#pragma once

#include "lyric_line.h"
#include "musical_key.h"
#include "song_layout.h"

#include <optional>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace plimsy {

// How a song writes its chord names. English: C D E F G A B with # and b.
// German: H is B and B is B flat, sharps and flats as "is" and "es" (Fis,
// Cis, Es, As, Des), minor as "m" or "mi". Solfège: Do Re Mi Fa Sol La Si
// with # and b, minor as "m" (Lam).
enum class ChordNotation { English, German, Solfege };

// A fingering the song chose for one of its chords: a fret per string from
// the lowest (-1 muted, 0 open, counted from the nut), and the finger on
// each (0 none). The string count says which instruments it is for.
// A chord's name is a few characters ("F#m7b5/C"); a fingering named by
// anything longer than this is no chord's and is refused.
constexpr qsizetype maxChordNameLength = 32;

struct ChosenFingering
{
    QString chord;
    QList<int> frets;
    QList<int> fingers;

    friend bool operator==(const ChosenFingering &, const ChosenFingering &) = default;
};

// "3/4", "6/8", "12/8": beats (1 to 32) over a note value (1 to 32, a
// power of two), as a song's time signature is written.
bool isTimeSignature(const QString &text);

// The song document: plain values, freely copyable. Ranges are not enforced
// here; the parts that use a value state what they expect of it.
struct Song
{
    static constexpr qint64 defaultBpm = 120;
    static constexpr int maxCapo = 11;

    QString title;
    QString lyricist;
    QString composer;
    // Who sings it and where it comes from, as songbooks print them.
    QString artist;
    QString subtitle;
    QString album;
    QString year;
    QString copyright;
    // Words the library finds and groups the song by ("christmas",
    // "wedding"), as the writer gave them.
    QStringList tags;
    // Other named values a file carried ({meta: name value}), in order.
    QList<QPair<QString, QString>> meta;
    qint64 bpm = defaultBpm;
    // The time signature ("3/4", "6/8"), when the song names one: printed
    // in the header with the tempo. Empty: none.
    QString time;
    // The key the chords are written in, when the songwriter has set one:
    // transposing then moves it and spells the chords in it.
    std::optional<MusicalKey> key;
    // The fret of the capo, 0 (none) to 11. The chords are always the
    // sounding ones; the capo shapes are worked out for showing.
    int capo = 0;
    // The notation the chord names are written in.
    ChordNotation notation = ChordNotation::English;
    // Chord diagrams: the instrument the song is played on ("guitar", ...;
    // empty: none chosen) and fingerings chosen for its chords.
    QString instrument;
    QList<ChosenFingering> fingerings;
    QList<LyricLine> lines;
    SongLayout layout;

    // No lines and no title or credits: what a new song looks like.
    bool isEmpty() const
    {
        return lines.isEmpty() && title.isEmpty() && lyricist.isEmpty() && composer.isEmpty() &&
               artist.isEmpty() && subtitle.isEmpty();
    }
    bool hasChords() const;

    friend bool operator==(const Song &, const Song &) = default;
};

} // namespace plimsy
