#include "fingering.h"

#include <algorithm>
#include <QStringList>

namespace plimsy {

std::optional<Fingering> Fingering::fromFrets(const QList<int> &frets)
{
    Fingering fingering;
    fingering.frets = frets;
    fingering.fingers.fill(0, frets.size());
    QList<int> fretted;
    for (qsizetype s = 0; s < frets.size(); ++s) {
        if (frets[s] > 0)
            fretted.append(int(s));
    }
    const auto byFret = [&frets](int a, int b) {
        return frets[a] != frets[b] ? frets[a] < frets[b] : a < b;
    };
    std::sort(fretted.begin(), fretted.end(), byFret);
    QList<int> single = fretted;
    if (fretted.size() > 4) {
        // One finger across the strings from the first to the last at the
        // lowest fret; every string between must be fretted at or above it.
        const int lowest = frets[fretted.first()];
        int from = int(frets.size());
        int to = -1;
        for (int s : std::as_const(fretted)) {
            if (frets[s] == lowest) {
                from = std::min(from, s);
                to = std::max(to, s);
            }
        }
        for (int s = from; s <= to; ++s) {
            if (frets[s] < lowest)
                return std::nullopt;
        }
        if (to <= from)
            return std::nullopt;
        fingering.barreFret = lowest;
        fingering.barreFrom = from;
        fingering.barreTo = to;
        single.clear();
        for (int s : std::as_const(fretted)) {
            if (frets[s] == lowest && s >= from && s <= to)
                fingering.fingers[s] = 1;
            else
                single.append(s);
        }
        if (single.size() > 3)
            return std::nullopt;
    } else if (fretted.size() == 4) {
        // Four fretted strings whose lowest fret lies on neighbouring
        // strings out to the highest one (the ukulele's Bb, 3 2 1 1): the
        // first finger lies across them, as players hold it, not one finger
        // a string.
        const int lowest = frets[fretted.first()];
        QList<int> atLowest;
        for (int s : std::as_const(fretted)) {
            if (frets[s] == lowest)
                atLowest.append(s);
        }
        std::sort(atLowest.begin(), atLowest.end());
        const bool neighbours =
            atLowest.size() >= 2 && atLowest.last() - atLowest.first() + 1 == atLowest.size();
        if (neighbours && atLowest.last() == frets.size() - 1) {
            fingering.barreFret = lowest;
            fingering.barreFrom = atLowest.first();
            fingering.barreTo = atLowest.last();
            single.clear();
            for (int s : std::as_const(fretted)) {
                if (atLowest.contains(s))
                    fingering.fingers[s] = 1;
                else
                    single.append(s);
            }
        }
    }
    int finger = fingering.barreFret > 0 ? 2 : 1;
    for (int s : std::as_const(single))
        fingering.fingers[s] = finger++;
    return fingering;
}

std::optional<QList<int>> Fingering::fretsFromText(const QString &text)
{
    QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() == 1) {
        parts.clear();
        for (QChar c : text)
            parts.append(QString(c));
    }
    QList<int> frets;
    for (const QString &part : std::as_const(parts)) {
        if (part.compare(u"x", Qt::CaseInsensitive) == 0 || part == u"-") {
            frets.append(-1);
            continue;
        }
        bool ok = false;
        const int fret = part.toInt(&ok);
        if (!ok || fret < 0 || fret > 24)
            return std::nullopt;
        frets.append(fret);
    }
    if (frets.isEmpty())
        return std::nullopt;
    return frets;
}

int Fingering::baseFret() const
{
    int lowest = 0;
    int highest = 0;
    for (int fret : frets) {
        if (fret > 0) {
            lowest = lowest == 0 ? fret : std::min(lowest, fret);
            highest = std::max(highest, fret);
        }
    }
    return highest <= 4 ? 1 : lowest;
}

int Fingering::fingerCount() const
{
    int count = 0;
    for (int finger : fingers)
        count = std::max(count, finger);
    return count;
}

QString Fingering::fretText() const
{
    QStringList parts;
    for (int fret : frets)
        parts.append(fret < 0 ? QStringLiteral("x") : QString::number(fret));
    return parts.join(u' ');
}

QString Fingering::fingerText() const
{
    QStringList parts;
    for (int finger : fingers)
        parts.append(finger == 0 ? QStringLiteral("-") : QString::number(finger));
    return parts.join(u' ');
}

} // namespace plimsy
