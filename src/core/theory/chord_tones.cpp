/*
 * Reads an English chord symbol into semitone intervals over a root pitch class, and gives those
 * back as pitch classes. readChordTones splits off a slash bass, takes the root name from the
 * front and hands the rest to SuffixReader, which eats the text piece by piece and gathers third,
 * fifth, seventh and added tones in locals. They are merged into one sorted list only when no text
 * is left, so a suffix with an unknown part yields no chord.
 */
#include "chord_tones.h"

#include "music_theory.h"

#include <algorithm>

namespace plimsy {

namespace {

// A suffix read from left to right: the quality first, then the numbers and
// alterations, each taking what it names.
class SuffixReader
{
public:
    explicit SuffixReader(QStringView suffix) : m_rest(suffix) {}

    // Returns false at the first piece it does not know, with `chord` untouched. Expects a chord
    // whose intervals are still empty, as a bare "5" makes a power chord only then.
    bool read(ChordTones &chord)
    {
        int third = 4;
        int fifth = 7;
        std::optional<int> seventh;
        QList<int> added;
        bool noThird = false;
        bool noFifth = false;
        bool power = false;
        int extension = 0; // 9, 11, 13: the highest number written
        bool majorSeventh = false;

        // Quality.
        // "ma7" is a major seventh; "madd9" is a minor chord.
        const bool maDigit = m_rest.size() >= 3 && m_rest.startsWith(u"ma") && m_rest[2].isDigit();
        // With a digit next, only the flag is set here and the seventh is settled later: in "maj7"
        // the loop turns the "7" into 11, in "maj9" the 11 is filled in after the loop.
        if (take(u"maj") || (maDigit && take(u"ma")) || take(u"M") || take(u"\u0394")) {
            majorSeventh = true;
            if (!startsWithDigit())
                seventh = 11; // "maj" alone, "Δ": a major seventh
        } else if (take(u"min") || take(u"mi") || (!peek(u"maj") && take(u"m")) || take(u"-")) {
            third = 3;
            // The third stays 3 and the flag turns a following "7" into 11, so "mM7" and "m(maj7)"
            // both give 0 3 7 11.
            if (take(u"M") || take(u"maj") || take(u"\u0394"))
                majorSeventh = true;
            else if (take(u"(maj") || take(u"(M"))
                majorSeventh = true;
        } else if (take(u"dim") || take(u"\u00B0") || take(u"o")) {
            third = 3;
            fifth = 6;
            // The seventh of "dim7" is 9, so its digit is taken here; left to the loop it would
            // become 10.
            if (take(u"7"))
                seventh = 9;
        } else if (take(u"\u00F8")) {
            third = 3;
            fifth = 6;
            seventh = 10;
            take(u"7");
        } else if (take(u"aug") || take(u"+")) {
            fifth = 8;
        }

        // Each turn takes one piece from the front, and a later fifth replaces an earlier one:
        // "m7b5" starts with 3 and 7, takes 10, then lowers the fifth, giving 0 3 6 10.
        while (!m_rest.isEmpty()) {
            if (take(u"(") || take(u")") || take(u",") || take(u" "))
                continue;
            if (take(u"sus2")) {
                third = 2;
            } else if (take(u"sus4") || take(u"sus")) {
                third = 5;
            } else if (m_rest == u"2" && take(u"2")) {
                third = 2; // "C2": the second instead of the third
            } else if (m_rest == u"4" && take(u"4")) {
                third = 5;
            } else if (take(u"add9") || take(u"add2")) {
                added.append(2);
            } else if (take(u"add11") || take(u"add4")) {
                added.append(5);
            } else if (take(u"add13") || take(u"add6")) {
                added.append(9);
            } else if (take(u"no3")) {
                noThird = true;
            } else if (take(u"no5")) {
                noFifth = true;
            } else if (take(u"b5") || take(u"-5") ||
                       take(u"\u266D"
                            "5")) {
                fifth = 6;
            } else if (take(u"#5") || take(u"+5") ||
                       take(u"\u266F"
                            "5")) {
                fifth = 8;
            } else if (take(u"b9") || take(u"-9")) {
                added.append(1);
                // An altered ninth brings a seventh along, 10 unless one was set before it:
                // "maj7b9" keeps its 11.
                seventh = seventh.value_or(10);
            } else if (take(u"#9") || take(u"+9")) {
                added.append(3);
                seventh = seventh.value_or(10);
            } else if (take(u"#11") || take(u"+11")) {
                added.append(6);
                seventh = seventh.value_or(10);
            } else if (take(u"b13") || take(u"-13")) {
                added.append(8);
                seventh = seventh.value_or(10);
            } else if (take(u"13")) {
                extension = 13;
            } else if (take(u"11")) {
                extension = 11;
            } else if (take(u"9")) {
                extension = std::max(extension, 9);
            } else if (take(u"7")) {
                if (!seventh)
                    seventh = majorSeventh ? 11 : 10;
            } else if (take(u"6")) {
                // The "/9" gets this far because readChordTones does not treat it as a bass; "6/9"
                // adds 9 and 2.
                added.append(9);
                if (take(u"/9"))
                    added.append(2);
            } else if (take(u"5") && chord.intervals.isEmpty()) {
                power = true;
            } else if (take(u"alt")) {
                added.append(1);
                added.append(3);
                fifth = 6;
                seventh = seventh.value_or(10);
            } else {
                return false;
            }
        }

        QList<int> optional;
        // A written 9, 11 or 13 implies the seventh and the ninth as well: "9" gives 0 2 4 7 10,
        // "11" gives 0 2 5 7 10 and "13" gives 0 2 4 7 9 10.
        if (extension >= 9) {
            seventh = seventh.value_or(majorSeventh ? 11 : 10);
            added.append(2);
            if (extension >= 11) {
                // An eleventh leaves its third out; the ninth may go too.
                if (extension == 11) {
                    noThird = true;
                    added.append(5);
                } else {
                    added.append(9);
                }
                optional.append(2);
            }
        } else if (majorSeventh && !seventh) {
            seventh = 11;
        }

        QList<int> intervals{0};
        if (!power && !noThird)
            intervals.append(third);
        if (!noFifth)
            intervals.append(fifth);
        if (seventh)
            intervals.append(*seventh);
        intervals.append(added);
        // The fingering finder compares whole lists, so equal chords need equal lists: "9add9"
        // names the 2 twice but must match "9". Sorting comes first because std::unique drops only
        // neighbours.
        std::sort(intervals.begin(), intervals.end());
        intervals.erase(std::unique(intervals.begin(), intervals.end()), intervals.end());
        // A perfect fifth may be left out, except where it is all there is
        // besides the root.
        if (fifth == 7 && !noFifth && intervals.size() > 2)
            optional.append(7);
        // "7" ends as 0 4 7 10 with the 7 optional, "5" as 0 7 with nothing optional.
        chord.intervals = intervals;
        chord.optional = optional;
        return true;
    }

private:
    bool peek(QStringView word) const { return m_rest.startsWith(word); }
    // Consumes `word` only on a match, so a chain of calls joined by || tries each alternative on
    // the same text and stops at the first hit.
    bool take(QStringView word)
    {
        if (!m_rest.startsWith(word))
            return false;
        m_rest = m_rest.sliced(word.size());
        return true;
    }
    bool startsWithDigit() const { return !m_rest.isEmpty() && m_rest.front().isDigit(); }

    QStringView m_rest;
};

} // namespace

QList<int> ChordTones::pitchClasses() const
{
    QList<int> classes;
    for (int interval : intervals)
        classes.append((root + interval) % 12);
    if (bass && !classes.contains(*bass))
        classes.append(*bass);
    return classes;
}

// Leaves `bass` out even when it is set; a search that insists on it adds it itself. C7 gives 0 4
// 10, its fifth being optional.
QList<int> ChordTones::requiredPitchClasses() const
{
    QList<int> classes;
    for (int interval : intervals) {
        if (!optional.contains(interval))
            classes.append((root + interval) % 12);
    }
    return classes;
}

std::optional<ChordTones> readChordTones(QStringView symbol)
{
    const qsizetype slash = symbol.indexOf(u'/');
    // "6/9" is a suffix, not a bass.
    const bool sixNine = slash > 0 && symbol.sliced(slash).startsWith(u"/9");
    QStringView head = symbol;
    std::optional<int> bass;
    if (slash > 0 && !sixNine) {
        head = symbol.first(slash);
        const QStringView after = symbol.sliced(slash + 1);
        const auto note = leadingNoteName(after);
        if (!note || note->length != after.size())
            return std::nullopt;
        bass = note->pitchClass;
    }
    const auto root = leadingNoteName(head);
    if (!root)
        return std::nullopt;
    ChordTones chord;
    chord.root = root->pitchClass;
    if (!SuffixReader(head.sliced(root->length)).read(chord))
        return std::nullopt;
    // A bass equal to the root is dropped, so "C/C" has the same tones as "C" and finds the same
    // shapes.
    if (bass && *bass != chord.root)
        chord.bass = bass;
    return chord;
}

} // namespace plimsy
