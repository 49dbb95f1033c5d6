#pragma once

#include "musical_key.h"

#include <optional>
#include <QList>
#include <QString>

namespace plimsy {

// One song of a set as it is played at this gig: the song's file (relative
// to the set's file where it can be), and what differs from the file: a key
// to play it in (the song transposed, its file untouched), a capo, a note
// for the players, how long it runs.
struct SetEntry
{
    QString path;
    std::optional<MusicalKey> key;
    std::optional<int> capo;
    QString note;
    std::optional<int> durationSeconds;

    friend bool operator==(const SetEntry &, const SetEntry &) = default;
};

// A set list: the songs of a gig in the order they are played.
struct SetList
{
    static constexpr int maxEntries = 2000;
    static constexpr int maxDurationSeconds = 24 * 60 * 60;

    QString name;
    QString date; // "2026-12-24", or empty
    QString venue;
    QList<SetEntry> entries;

    // The entries' durations added up (those without one count nothing).
    int totalSeconds() const;

    friend bool operator==(const SetList &, const SetList &) = default;
};

} // namespace plimsy
