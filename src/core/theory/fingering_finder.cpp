/*
 * Finds playable fingerings for a chord on a fretted instrument and puts a known shape first where
 * it has one. A symbol is read into tones; Search then walks the neck in windows of four frets,
 * tries the chord's notes on each string and scores what it keeps. If a slash bass or the full
 * chord yields nothing, the demands are eased step by step. A shape from the tables, or on the
 * guitar a moved barre shape, goes ahead of the search results, and preferred() remembers the
 * first answer per thread.
 */
#include "fingering_finder.h"

#include "music_theory.h"

#include <algorithm>
#include <QHash>

namespace plimsy {

namespace {

// The open shapes every chord book starts with, as players write them.
const QHash<QString, QString> &openShapes(const QString &instrument)
{
    // Each shape is written one character a string, in the order of the instrument's tuning, with
    // x for a muted string; a fret above 9 would need the form with spaces. Give each chord one
    // entry only, however its name is spelled: openShapeFor takes the first match, and a QHash has
    // no fixed order.
    static const QHash<QString, QString> guitar{
        {"C", "x32010"},
        {"G", "320003"},
        {"D", "xx0232"},
        {"A", "x02220"},
        {"E", "022100"},
        {"Am", "x02210"},
        {"Em", "022000"},
        {"Dm", "xx0231"},
        {"F", "133211"},
        {"Bm", "x24432"},
        {"E7", "020100"},
        {"A7", "x02020"},
        {"D7", "xx0212"},
        {"G7", "320001"},
        {"C7", "x32310"},
        {"B7", "x21202"},
        {"Am7", "x02010"},
        {"Em7", "022030"},
        {"Dm7", "xx0211"},
        {"Cmaj7", "x32000"},
        {"Fmaj7", "xx3210"},
        {"Asus4", "x02230"},
        {"Dsus4", "xx0233"},
        {"Esus4", "022200"},
        {"Asus2", "x02200"},
        {"Dsus2", "xx0230"},
        {"Cadd9", "x32030"},
        {"Amaj7", "x02120"},
        {"Dmaj7", "xx0222"},
        {"Gmaj7", "320002"},
        {"A6", "x02222"},
        {"E6", "022120"},
        // Slash chords keep the open shape with the bass added.
        {"D/F#", "2x0232"},
        {"G/B", "x20003"},
        {"C/G", "332010"},
        {"C/E", "032010"},
        {"Am/G", "3x2210"},
        {"C/B", "x20010"},
        {"D/A", "x00232"},
        {"F/C", "x33211"},
        // Ninths, fifths and sixths as chord books give them.
        {"E5", "022xxx"},
        {"A5", "x022xx"},
        {"D5", "xx023x"},
        {"G5", "355xxx"},
        {"C6", "x32210"},
        {"G6", "320000"},
        {"D6", "xx0202"},
        {"C9", "x32333"},
        {"D9", "x54555"},
        {"Bm7", "x20202"},
        {"Gadd9", "320203"},
        {"Fadd9", "xx3213"},
        {"Bdim", "x2343x"},
        {"Cdim", "x3454x"},
    };
    static const QHash<QString, QString> ukulele{
        {"C", "0003"},     {"G", "0232"},     {"Am", "2000"},    {"F", "2010"},  {"D", "2220"},
        {"Em", "0432"},    {"A", "2100"},     {"G7", "0212"},    {"E7", "1202"}, {"C7", "0001"},
        {"A7", "0100"},    {"Dm", "2210"},    {"E", "4442"},     {"Bb", "3211"}, {"Am7", "0000"},
        {"D7", "2223"},    {"Cmaj7", "0002"}, {"Fmaj7", "2413"}, {"B7", "2322"}, {"F#m7", "2424"},
        {"Asus2", "2452"}, {"Gadd9", "0252"}, {"A6", "2424"},
    };
    // D G B E: the guitar's top four strings.
    static const QHash<QString, QString> baritone{
        {"C", "2010"},     {"G", "0003"},     {"Am", "2210"},    {"D", "0232"},
        {"Em", "2000"},    {"E", "2100"},     {"A", "2220"},     {"F", "3211"},
        {"Dm", "0231"},    {"G7", "0001"},    {"D7", "0212"},    {"E7", "0100"},
        {"A7", "2223"},    {"C7", "2310"},    {"Em7", "0000"},   {"B", "4442"},
        {"Bb", "3331"},    {"Eb", "1343"},    {"Bm", "4432"},    {"Cm", "5543"},
        {"Gm", "0333"},    {"C#m", "6654"},   {"Fm", "3111"},    {"F#m", "4222"},
        {"B7", "1202"},    {"F7", "1211"},    {"Am7", "2213"},   {"Bm7", "0202"},
        {"Dm7", "0211"},   {"Gm7", "3333"},   {"F#m7", "4220"},  {"Dmaj7", "0222"},
        {"Fmaj7", "3210"}, {"Gmaj7", "0002"}, {"Amaj7", "2224"}, {"Asus2", "2200"},
        {"Dsus2", "0230"}, {"Csus2", "0013"}, {"Gsus2", "0233"}, {"Asus4", "2230"},
        {"Dsus4", "0233"}, {"Esus4", "2200"}, {"Gsus4", "0013"}, {"Csus4", "3011"},
        {"Cadd9", "0010"}, {"Gadd9", "0203"}, {"Fadd9", "3213"}, {"C6", "2210"},
        {"D6", "0202"},    {"G6", "0000"},    {"A6", "2222"},    {"Caug", "2110"},
        {"Eaug", "2110"},  {"D/F#", "4232"},  {"C/E", "2010"},
    };
    // G D A E, tuned in fifths.
    static const QHash<QString, QString> mandolin{
        {"G", "0023"},     {"C", "0230"},     {"D", "2002"},     {"Em", "0220"},
        {"F", "2301"},     {"Am", "2235"},    {"E", "1220"},     {"A", "2245"},
        {"Dm", "2001"},    {"G7", "0021"},    {"D7", "2032"},    {"Eb", "3113"},
        {"Fm", "1331"},    {"F#m", "2442"},   {"C#m", "1240"},   {"A7", "2243"},
        {"C7", "3230"},    {"E7", "1020"},    {"F7", "2131"},    {"Am7", "2233"},
        {"Dm7", "2031"},   {"Em7", "0020"},   {"F#m7", "2440"},  {"Cmaj7", "5220"},
        {"Dmaj7", "2042"}, {"Fmaj7", "2330"}, {"Dsus2", "2000"}, {"Dsus4", "2003"},
        {"Esus4", "2220"}, {"D6", "2022"},
    };
    static const QHash<QString, QString> none;
    if (instrument == u"guitar")
        return guitar;
    if (instrument == u"ukulele")
        return ukulele;
    if (instrument == u"baritone-ukulele")
        return baritone;
    if (instrument == u"mandolin")
        return mandolin;
    return none;
}

// The table's shape for a chord however its quality is spelled ("Emi",
// "Em", "E-" and "Emin" are one chord; "Dsus" is Dsus4): found by the
// tones each name in the table reads as, not by the name.
std::optional<QString> openShapeFor(const ChordTones &chord, const QString &instrument)
{
    const QHash<QString, QString> &table = openShapes(instrument);
    // The bass has to match too, so D/F# never falls back on the shape of plain D. The names are
    // parsed again on each call; preferred() spares repeated lookups.
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const std::optional<ChordTones> tones = readChordTones(it.key());
        if (tones && tones->root == chord.root && tones->intervals == chord.intervals &&
            tones->bass == chord.bass)
            return it.value();
    }
    return std::nullopt;
}

// The barre shapes after the open E and A chords, moved up the guitar's
// neck: the one lower on the neck leads.
std::optional<QList<int>> barreShape(const ChordTones &chord)
{
    // Keyed by the sorted intervals that readChordTones produces: major, minor, dominant seventh
    // and minor seventh. In each pair the E shape comes first, then the A shape with its lowest
    // string muted.
    static const QHash<QList<int>, std::pair<QList<int>, QList<int>>> shapes{
        {{0, 4, 7}, {{0, 2, 2, 1, 0, 0}, {-1, 0, 2, 2, 2, 0}}},
        {{0, 3, 7}, {{0, 2, 2, 0, 0, 0}, {-1, 0, 2, 2, 1, 0}}},
        {{0, 4, 7, 10}, {{0, 2, 0, 1, 0, 0}, {-1, 0, 2, 0, 2, 0}}},
        {{0, 3, 7, 10}, {{0, 2, 0, 0, 0, 0}, {-1, 0, 2, 0, 1, 0}}},
    };
    if (chord.bass)
        return std::nullopt;
    const auto shape = shapes.constFind(chord.intervals);
    if (shape == shapes.constEnd())
        return std::nullopt;
    // E is 4, A is 9: how far up each shape moves to this root.
    const int eUp = (chord.root - 4 + 12) % 12;
    const int aUp = (chord.root - 9 + 12) % 12;
    // A shape that would not move at all is passed over, so `up` is at least 1. G (7) is 3 above E
    // and 10 above A, giving 3 5 5 4 3 3; C (0) is 8 above E and 3 above A, giving x 3 5 5 5 3.
    const bool useE = eUp != 0 && (aUp == 0 || eUp <= aUp);
    const int up = useE ? eUp : aUp;
    QList<int> frets = useE ? shape->first : shape->second;
    for (int &fret : frets) {
        if (fret >= 0)
            fret += up;
    }
    return frets;
}

// A playable shape with its cost; the lower score is the better one.
struct Candidate
{
    Fingering fingering;
    int score = 0;
};

// A backtracking search for one chord on one instrument. run() moves the window, place() fills the
// strings one by one with notes of the chord, and judge() drops or scores each complete set of
// frets. m_found only grows, so an object serves a single run, and the instrument must outlive it.
class Search
{
public:
    Search(const ChordTones &chord, const Instrument &instrument, bool bassRequired)
        : m_instrument(instrument), m_strings(int(instrument.tuning.size())),
          m_bassRequired(bassRequired)
    {
        // Includes a slash bass, so that note may be played even when it is not among the
        // intervals.
        for (int pc : chord.pitchClasses())
            m_allowed[pc] = true;
        m_required = chord.requiredPitchClasses();
        if (bassRequired && chord.bass)
            m_required.append(*chord.bass);
        m_bass = chord.bass.value_or(chord.root);
    }

    QList<Candidate> run()
    {
        m_frets.fill(-1, m_strings);
        // Windows of four frets from the nut up; open strings in all.
        for (m_low = 1; m_low + 3 <= m_instrument.frets; ++m_low)
            place(0, 0);
        return m_found;
    }

private:
    // The string `s`, with mutes so far leading (state 0), sounding (1) or
    // trailing (2).
    void place(int s, int state)
    {
        if (s == m_strings) {
            judge();
            return;
        }
        const int open = m_instrument.tuning[s];
        // Muted: before the sounding run or after it.
        m_frets[s] = -1;
        // A mute after a sounding string leads to state 2, from which only further mutes follow.
        // The sounding strings thus form one unbroken run: x 3 2 0 1 0 can arise, 3 x 2 0 1 0
        // cannot.
        place(s + 1, state == 0 ? 0 : 2);
        if (state == 2)
            return;
        // Open strings do not depend on the window and are tried in each one, which is why judge()
        // has to drop repeats.
        if (m_allowed[open % 12]) {
            m_frets[s] = 0;
            place(s + 1, 1);
        }
        for (int fret = m_low; fret <= m_low + 3; ++fret) {
            if (m_allowed[(open + fret) % 12]) {
                m_frets[s] = fret;
                place(s + 1, 1);
            }
        }
        m_frets[s] = -1;
    }

    void judge()
    {
        int sounding = 0;
        int opens = 0;
        int muted = 0;
        // Stays 0 when no string is fretted, which the window test below accepts only in the first
        // window.
        int lowestFret = 0;
        bool present[12] = {};
        for (int s = 0; s < m_strings; ++s) {
            const int fret = m_frets[s];
            if (fret < 0) {
                ++muted;
                continue;
            }
            ++sounding;
            opens += fret == 0;
            if (fret > 0 && (lowestFret == 0 || fret < lowestFret))
                lowestFret = fret;
            present[(m_instrument.tuning[s] + fret) % 12] = true;
        }
        // Each window keeps the shapes that start in it; open shapes once.
        if (lowestFret != m_low && !(lowestFret == 0 && m_low == 1))
            return;
        // At least three strings must sound, and on an instrument of four strings or fewer all of
        // them. This also gives lowestSounding() below a sounding string to find.
        if (sounding < std::min(3, m_strings) || (m_strings <= 4 && sounding < m_strings))
            return;
        for (int pc : std::as_const(m_required)) {
            if (!present[pc])
                return;
        }
        const int lowest = m_instrument.lowestSounding(m_frets);
        const bool bassRight = (m_instrument.tuning[lowest] + m_frets[lowest]) % 12 == m_bass;
        const bool reEntrant = m_instrument.isReEntrant();
        // A re-entrant tuning is let off here: the bass still has to sound, being in m_required,
        // but need not be the lowest note.
        if (m_bassRequired && !reEntrant && !bassRight)
            return;
        const std::optional<Fingering> fingering = Fingering::fromFrets(m_frets);
        if (!fingering)
            return;
        int missing = 0;
        for (int pc = 0; pc < 12; ++pc)
            missing += m_allowed[pc] && !present[pc];
        // C as x 3 2 0 1 0 costs 9 for three fingers, -4 for two open strings, 4 for the mute and
        // 4 for reaching from fret 1 to 3: 13 in all. With another chord tone lowest, 50 would be
        // added.
        int score = 0;
        if (!reEntrant && !bassRight)
            score += 50;
        score += 3 * fingering->fingerCount() + (fingering->barreFret > 0 ? 2 : 0);
        score -= 2 * opens;
        score += 4 * muted;
        score += 3 * std::max(0, lowestFret - 1);
        // A stretch over the frets costs, as it does the hand.
        int highestFret = 0;
        for (int fret : std::as_const(m_frets))
            highestFret = std::max(highestFret, fret);
        if (lowestFret > 0)
            score += 2 * (highestFret - lowestFret);
        score += 5 * missing;
        m_found.append({*fingering, score});
    }

    const Instrument &m_instrument;
    int m_strings;
    bool m_bassRequired;
    bool m_allowed[12] = {};
    QList<int> m_required;
    int m_bass = 0;
    int m_low = 1;
    QList<int> m_frets;
    QList<Candidate> m_found;
};

} // namespace

QList<Fingering> FingeringFinder::search(const ChordTones &chord, const Instrument &instrument,
                                         bool bassRequired)
{
    QList<Candidate> found = Search(chord, instrument, bassRequired).run();
    // Shapes with equal scores stay in the order they were found, so the one from the lower window
    // leads.
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score < b.score; });
    QList<Fingering> fingerings;
    fingerings.reserve(found.size());
    for (const Candidate &candidate : std::as_const(found))
        fingerings.append(candidate.fingering);
    return fingerings;
}

QList<Fingering> FingeringFinder::find(const ChordTones &chord, const Instrument &instrument)
{
    QList<Fingering> found;
    // The bass is a demand at first. If no shape can meet it, the chord is searched without it,
    // and the results then do not promise that bass.
    if (chord.bass)
        found = search(chord, instrument, true);
    ChordTones plain = chord;
    plain.bass.reset();
    if (found.isEmpty())
        found = search(plain, instrument, false);
    // More tones than a hand can hold on few strings: the colour tones go
    // first, then the seventh; the root and the third (or the suspended
    // note) always stay.
    for (const bool keepSeventh : {true, false}) {
        // Stops as soon as a round has found something; a chord of one or two tones has nothing to
        // spare.
        if (!found.isEmpty() || plain.intervals.size() < 3)
            break;
        // Each round starts from the full chord. The eased tones stay in `intervals` and may still
        // sound, but a shape without them now pays 5 a tone instead of being dropped. For 0 4 7 11
        // the first round frees the 7, the second the 7 and the 11.
        ChordTones lighter = plain;
        lighter.optional.clear();
        for (qsizetype i = 2; i < lighter.intervals.size(); ++i) {
            const int interval = lighter.intervals[i];
            if (!(keepSeventh && (interval == 10 || interval == 11)))
                lighter.optional.append(interval);
        }
        found = search(lighter, instrument, false);
    }
    return found;
}

std::optional<Fingering> FingeringFinder::preferred(const QString &symbol,
                                                    const Instrument &instrument)
{
    // One cache per thread, so it needs no lock. A symbol without a fingering is remembered too,
    // as an empty optional.
    thread_local QHash<QString, std::optional<Fingering>> remembered;
    // The key holds the instrument's id, not its tuning: an id must keep meaning the same strings
    // and frets, or shapes for the old ones come back. The tab keeps id and symbol apart.
    const QString key = instrument.id + u'\t' + symbol;
    if (const auto it = remembered.constFind(key); it != remembered.constEnd())
        return *it;
    // Emptied as a whole, which caps the cache at 4097 entries.
    if (remembered.size() > 4096)
        remembered.clear();
    const QList<Fingering> found = find(symbol, instrument);
    const std::optional<Fingering> best =
        found.isEmpty() ? std::nullopt : std::optional<Fingering>(found.first());
    remembered.insert(key, best);
    return best;
}

QList<Fingering> FingeringFinder::find(const QString &symbol, const Instrument &instrument)
{
    const std::optional<ChordTones> chord = readChordTones(symbol);
    if (!chord)
        return {};
    QList<Fingering> found = find(*chord, instrument);
    // The table's shape leads: an open chord by its name, else on the
    // guitar a barre shape.
    std::optional<QList<int>> lead;
    if (const auto shape = openShapeFor(*chord, instrument.id))
        lead = Fingering::fretsFromText(*shape);
    else if (instrument.id == u"guitar")
        lead = barreShape(*chord);
    if (lead) {
        if (const auto fingering = Fingering::fromFrets(*lead)) {
            // The search may have found the same frets. Both sides get their fingers from
            // fromFrets, so they compare equal and the old entry goes, leaving the shape in the
            // list once, at the front. If the search found nothing, the shape stands alone.
            found.removeOne(*fingering);
            found.prepend(*fingering);
        }
    }
    return found;
}

} // namespace plimsy
