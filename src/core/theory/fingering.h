#pragma once

#include <optional>
#include <QList>
#include <QString>

namespace plimsy {

// Where the fingers go for one chord on one instrument: a fret per string
// (-1 muted, 0 open), the finger on each (0 none, 1 index .. 4 little) and
// the barre, if one finger lies across several strings.
struct Fingering
{
    QList<int> frets;
    QList<int> fingers;
    int barreFret = 0; // 0: no barre
    int barreFrom = -1;
    int barreTo = -1;

    // Frets as given, fingers worked out: one per fretted string, in order
    // of fret and string, with a barre on the lowest fret only when four
    // fingers are not enough (where it cannot lie there, one across the top
    // strings higher up, as in C9 x 3 2 3 3 3). Nothing when no hand can
    // hold it.
    static std::optional<Fingering> fromFrets(const QList<int> &frets);
    // "x 3 2 0 1 0" (or "x32010", when every fret is one digit); nothing
    // for other text.
    static std::optional<QList<int>> fretsFromText(const QString &text);

    // The fret a diagram starts at: 1 (with the nut) while everything lies
    // within the first four frets, else the lowest fretted one.
    int baseFret() const;
    int fingerCount() const;
    // "x 3 2 0 1 0" and "- 3 2 - 1 -", lowest string first.
    QString fretText() const;
    QString fingerText() const;

    friend bool operator==(const Fingering &, const Fingering &) = default;
};

} // namespace plimsy
