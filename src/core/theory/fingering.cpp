#include "fingering.h"

#include <algorithm>
#include <QStringList>
#include <utility>

namespace plimsy {

namespace {

// The strings one finger can lie across at the lowest fretted fret: two or
// more, every string between fretted at or above it; nothing otherwise.
std::optional<std::pair<int, int>> barreAtLowest(const QList<int> &frets, const QList<int> &fretted)
{
    const int lowest = frets[fretted.first()];
    int from = int(frets.size());
    int to = -1;
    for (int s : fretted) {
        if (frets[s] == lowest) {
            from = std::min(from, s);
            to = std::max(to, s);
        }
    }
    if (to <= from)
        return std::nullopt;
    for (int s = from; s <= to; ++s) {
        if (frets[s] < lowest)
            return std::nullopt;
    }
    return std::pair{from, to};
}

// A barre higher up, across the top strings from the highest one down
// while they are fretted at or above its fret (C9 x 3 2 3 3 3: the third
// finger across the top three strings, the first and second below it).
// Fingers are numbered by fret, then by string.
std::optional<Fingering> barreOverTheTop(const QList<int> &frets, const QList<int> &fretted)
{
    const int top = int(frets.size()) - 1;
    const int fret = frets[top];
    if (fret <= 0)
        return std::nullopt;
    int from = top;
    while (from > 0 && frets[from - 1] >= fret)
        --from;
    while (frets[from] != fret)
        ++from;
    if (from == top)
        return std::nullopt;
    Fingering fingering;
    fingering.frets = frets;
    fingering.fingers.fill(0, frets.size());
    fingering.barreFret = fret;
    fingering.barreFrom = from;
    fingering.barreTo = top;
    QList<int> before;
    QList<int> after;
    for (int s : fretted) {
        if (s >= from && frets[s] == fret)
            continue;
        (frets[s] < fret || (frets[s] == fret && s < from) ? before : after).append(s);
    }
    if (before.size() + after.size() > 3)
        return std::nullopt;
    int finger = 1;
    for (int s : std::as_const(before))
        fingering.fingers[s] = finger++;
    const int barreFinger = finger++;
    for (int s = from; s <= top; ++s) {
        if (frets[s] == fret)
            fingering.fingers[s] = barreFinger;
    }
    for (int s : std::as_const(after))
        fingering.fingers[s] = finger++;
    return fingering;
}

} // namespace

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
        // lowest fret, else higher up across the top strings.
        const auto barre = barreAtLowest(frets, fretted);
        if (!barre)
            return barreOverTheTop(frets, fretted);
        const int lowest = frets[fretted.first()];
        const auto [from, to] = *barre;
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
