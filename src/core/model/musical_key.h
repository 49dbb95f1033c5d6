#pragma once

#include <optional>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace plimsy {

// A song's key: its tonic as musicians write it in a key signature ("Bb",
// "F#") and whether it is minor. Only the fifteen major and fifteen minor
// keys that have a key signature are keys; "Fb" or "Dbm" are not.
struct MusicalKey
{
    QString tonic;
    bool minor = false;

    // "Bb", "F#m".
    QString name() const { return minor ? tonic + u'm' : tonic; }
    static std::optional<MusicalKey> fromName(QStringView name);
    // The tonics of the keys with a key signature, major or minor, in the
    // order of the circle of fifths (sharps, then flats): C G D A E B F# C#
    // F Bb Eb Ab Db Gb Cb, and their relative minors A E B … Ab.
    static const QStringList &tonics(bool minor);

    friend bool operator==(const MusicalKey &, const MusicalKey &) = default;
};

} // namespace plimsy
