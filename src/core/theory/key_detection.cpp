/*
 * Scores all 24 keys against a weighted count of the song's chord tones and names the winner. Each
 * symbol is first put into English notation, then reduced to a root, a quality and pitch classes
 * that feed twelve counters. The counters are correlated with a rotated profile for each key, and
 * the first and last chords adjust the score. The root names gathered on the way decide only how
 * the winning pitch is spelled, not which key wins.
 */
#include "key_detection.h"

#include "chord_notation.h"
#include "key_spelling.h"
#include "music_theory.h"

#include <array>
#include <cmath>

namespace plimsy {

namespace {

// Index 0 is the tonic and index i the pitch i semitones above it; correlation() rotates the
// counts to match.
constexpr std::array<double, 12> majorProfile{6.35, 2.23, 3.48, 2.33, 4.38, 4.09,
                                              2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
constexpr std::array<double, 12> minorProfile{6.33, 2.68, 3.52, 5.38, 2.60, 3.53,
                                              2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

struct ReadChord
{
    int root;
    bool minorTriad;
    bool inverted; // a bass other than the root: seldom the chord a song rests on
    QList<int> tones;
};

// Root, quality and tones of a symbol; nothing when it has no root.
std::optional<ReadChord> readChord(const QString &symbol)
{
    const qsizetype slash = symbol.indexOf(u'/');
    const QString head = slash < 0 ? symbol : symbol.left(slash);
    const auto root = leadingNoteName(head);
    if (!root)
        return std::nullopt;
    // Tests on the suffix alone keep an accidental in the root, such as the b of Bb, from being
    // read as part of the quality.
    const QString suffix = head.mid(root->length);
    const bool major7 = suffix.contains(u"maj") || suffix.contains(u"M7") || suffix.contains(u"Δ");
    const bool minor = !major7 && (suffix.startsWith(u'm') || suffix.startsWith(u"-")) &&
                       !suffix.startsWith(u"maj");
    const bool diminished = suffix.contains(u"dim") || suffix.contains(u"°") ||
                            suffix.contains(u"m7b5") || suffix.contains(u"m7-5") ||
                            suffix.contains(u"ø");
    const bool augmented = suffix.contains(u"aug") || suffix.contains(u'+');
    ReadChord chord{root->pitchClass, minor && !diminished, false, {}};
    const auto add = [&](int interval) { chord.tones.append((root->pitchClass + interval) % 12); };
    add(0);
    // "sus2" has to be tested before "sus", which it contains. Either one replaces the third, and
    // a suffix starting with 5 has none.
    if (suffix.contains(u"sus2"))
        add(2);
    else if (suffix.contains(u"sus"))
        add(5);
    else if (!suffix.startsWith(u'5'))
        add(minor || diminished ? 3 : 4);
    // With the third and seventh around it, Bm7b5 gives 11, 11+3=2, 11+6=5 and 11+10=9, modulo 12.
    add(diminished ? 6 : augmented ? 8 : 7);
    if (suffix.contains(u"dim7") || suffix.contains(u"°7"))
        add(9);
    else if (major7)
        add(11);
    else if (suffix.contains(u'7') || diminished)
        add(10);
    if (slash >= 0) {
        if (const auto bass = leadingNoteName(QStringView(symbol).sliced(slash + 1))) {
            // A bass that is already a chord tone is counted twice: C/G adds G once as the fifth
            // and once as the bass.
            chord.tones.append(bass->pitchClass);
            chord.inverted = bass->pitchClass != root->pitchClass;
        }
    }
    return chord;
}

double correlation(const std::array<double, 12> &counts, const std::array<double, 12> &profile,
                   int tonic)
{
    double meanCounts = 0;
    double meanProfile = 0;
    for (int i = 0; i < 12; ++i) {
        meanCounts += counts[std::size_t(i)] / 12;
        meanProfile += profile[std::size_t(i)] / 12;
    }
    double product = 0;
    double countsSquared = 0;
    double profileSquared = 0;
    for (int i = 0; i < 12; ++i) {
        // Reads the counts from the tonic upwards: for tonic 7, i = 5 takes counts[0], the fourth
        // of G.
        const double c = counts[std::size_t((tonic + i) % 12)] - meanCounts;
        const double p = profile[std::size_t(i)] - meanProfile;
        product += c * p;
        countsSquared += c * c;
        profileSquared += p * p;
    }
    // Equal counts for all twelve pitches have no variance, and the division below would be 0/0.
    // Zero means no preference.
    if (countsSquared == 0 || profileSquared == 0)
        return 0;
    return product / std::sqrt(countsSquared * profileSquared);
}

// Of the names a key at this pitch can have, the one that spells the most
// chord roots as the song writes them.
MusicalKey namedAsWritten(int pitch, bool minor, const QList<QString> &roots)
{
    MusicalKey best = keyAt(pitch, minor);
    // Starting at -1 lets the first candidate, the name from keyAt(), win even without a match;
    // later names must spell strictly more roots.
    int bestMatches = -1;
    QList<MusicalKey> candidates{best};
    for (const QString &tonic : MusicalKey::tonics(minor)) {
        const MusicalKey key{tonic, minor};
        if (tonicPitchClass(key) == pitch && !candidates.contains(key))
            candidates.append(key);
    }
    for (const MusicalKey &candidate : candidates) {
        int matches = 0;
        for (const QString &root : roots) {
            // The dereference relies on detectKey() storing only names that leadingNoteName() has
            // already read.
            if (spellPitch(leadingNoteName(root)->pitchClass, candidate) == root)
                ++matches;
        }
        if (matches > bestMatches) {
            best = candidate;
            bestMatches = matches;
        }
    }
    return best;
}

} // namespace

std::optional<MusicalKey> detectKey(const Song &written)
{
    const Song song = withChordsInEnglish(written);
    std::array<double, 12> counts{};
    QList<ReadChord> chords;
    QList<QString> roots;
    for (const LyricLine &line : song.lines) {
        for (const Chord &chord : line.chords) {
            const auto read = readChord(chord.symbol);
            if (!read)
                continue;
            for (const int tone : read->tones)
                counts[std::size_t(tone)] += 1;
            // With its tone count, a root weighs 1.5 against 1 for the other tones.
            counts[std::size_t(read->root)] += 0.5; // the root is heard most
            roots.append(chord.symbol.left(leadingNoteName(chord.symbol)->length));
            chords.append(*read);
        }
    }
    if (chords.isEmpty())
        return std::nullopt;
    // Below the lowest possible correlation, -1, so the first key tried is always accepted.
    double bestScore = -2;
    int bestTonic = 0;
    bool bestMinor = false;
    for (int tonic = 0; tonic < 12; ++tonic) {
        for (const bool minor : {false, true}) {
            double score = correlation(counts, minor ? minorProfile : majorProfile, tonic);
            // Songs tend to close, and often open, on their tonic chord.
            const auto isTonic = [&](const ReadChord &c) {
                return c.root == tonic && c.minorTriad == minor && !c.inverted;
            };
            // A one-chord song has the same first and last chord, so its tonic key gains 0.25 in
            // all.
            if (isTonic(chords.constLast()))
                score += 0.15;
            if (isTonic(chords.constFirst()))
                score += 0.1;
            // The margin keeps rounding noise from deciding a tie; the key tried first stays,
            // major before minor at the same tonic.
            if (score > bestScore + 1e-9) {
                bestScore = score;
                bestTonic = tonic;
                bestMinor = minor;
            }
        }
    }
    return namedAsWritten(bestTonic, bestMinor, roots);
}

} // namespace plimsy
