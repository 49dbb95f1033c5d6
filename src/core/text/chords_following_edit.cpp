#include "chords_following_edit.h"

#include <algorithm>

namespace plimsy {

QList<Chord> chordsFollowingEdit(QStringView before, QStringView after, QList<Chord> chords)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // Never split a surrogate pair: the edit starts at the pair.
    if (prefix > 0 && prefix < shorter && before[prefix - 1].isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 && suffix < shorter - prefix && before[before.size() - suffix].isLowSurrogate())
        --suffix;
    if (prefix == before.size() && prefix == after.size())
        return chords;

    // Where words were only typed or only deleted, the stretch can often
    // slide ("the dark day" less "dark " is also "the da" less "rk da"):
    // take the place where it begins a word, as people type and delete.
    const bool onlyInserted = before.size() - suffix == prefix;
    const bool onlyDeleted = after.size() - suffix == prefix;
    if (onlyInserted != onlyDeleted) {
        const QStringView longer = onlyInserted ? after : before;
        const qsizetype length = longer.size() - suffix - prefix;
        const auto beginsWord = [&longer](qsizetype start) {
            return start == 0 || longer[start - 1].isSpace();
        };
        qsizetype start = prefix;
        while (!beginsWord(start) && start > 0 && longer[start - 1] == longer[start + length - 1])
            --start;
        if (beginsWord(start) && start != prefix) {
            suffix += prefix - start;
            prefix = start;
        }
    }

    const qsizetype removedEnd = before.size() - suffix; // [prefix, removedEnd) in before
    const qsizetype insertedEnd = after.size() - suffix; // [prefix, insertedEnd) in after
    const qsizetype inserted = insertedEnd - prefix;
    const qint64 shift = qint64(after.size()) - qint64(before.size());
    for (Chord &chord : chords) {
        const qint64 index = chord.charIndex;
        if (index < prefix)
            continue;
        if (index >= removedEnd) {
            chord.charIndex = index + shift;
        } else if (inserted > 0) {
            // On a replaced character: the one in its place (or the last
            // one typed in place of the stretch).
            chord.charIndex = prefix + std::min<qint64>(index - prefix, inserted - 1);
        } else {
            // Its character was deleted: the next character takes it, or the
            // last one when nothing follows.
            chord.charIndex =
                prefix < after.size() ? prefix : std::max<qsizetype>(after.size() - 1, 0);
        }
    }
    return chords;
}

} // namespace plimsy
