#pragma once

#include <optional>
#include <QString>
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

    friend bool operator==(const MusicalKey &, const MusicalKey &) = default;
};

} // namespace plimsy
