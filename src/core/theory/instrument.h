#pragma once

#include <optional>
#include <QList>
#include <QString>

namespace plimsy {

// A fretted instrument in its standard tuning: its strings from the one
// nearest the player's chin (drawn left) to the one nearest the floor, as
// MIDI note numbers. A re-entrant tuning (the ukulele's high G) has no bass
// string: any string may sound lowest.
struct Instrument
{
    QString id;   // "guitar", "ukulele", "baritone-ukulele", "mandolin"
    QString name; // "Guitar"
    QList<int> tuning;
    int frets = 15;

    bool isReEntrant() const;
    // The string that sounds lowest of those played; -1 with none.
    int lowestSounding(const QList<int> &frets) const;

    static const QList<Instrument> &all();
    static std::optional<Instrument> byId(const QString &id);
};

} // namespace plimsy
