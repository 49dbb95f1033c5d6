/*
 * Runs Qt Test checks on two linked steps: readChordTones() turns a chord symbol into pitch
 * classes, and FingeringFinder::find() turns the same symbol into a list of fingerings for an
 * instrument. Slots ending in _data fill a table, and Qt Test then calls the slot of the same name
 * once for each row. Named shapes are compared exactly with the first fingering found, while the
 * palette sweep checks only the musical and physical rules. Fingerings are also built straight
 * from fret numbers, to test finger numbering and barres apart from the search. String indexes run
 * in step through an instrument's tuning and a fingering's frets, with -1 for a muted string and 0
 * for an open one.
 */
#include "theory/chord_tones.h"
#include "theory/fingering_finder.h"

#include <QTest>

using namespace plimsy;

namespace {

// Chord suffixes that everyPaletteChordIsPlayable() appends to a root. The empty one leaves the
// bare root, a major chord. Adding a suffix here adds twelve chords on each instrument, and all of
// them must be readable and playable.
QStringList palette()
{
    return {"",    "m",    "7",     "m7",   "M7",    "mM7", "dim", "dim7", "m7-5",
            "aug", "sus4", "7sus4", "add9", "madd9", "6",   "m6",  "9",    "m9"};
}

} // namespace

// Chord symbols read as tones, and the fingerings found for them.
class TestFingerings : public QObject
{
    Q_OBJECT

private slots:
    void chordTones_data()
    {
        QTest::addColumn<QString>("symbol");
        // Pitch classes count semitones from C = 0 to B = 11, so octaves are folded away: A minor
        // seventh is 9, 0, 4, 7.
        QTest::addColumn<QList<int>>("pitchClasses"); // root first
        // The tones a fingering may not drop. A plain fifth is optional when a third or suspended
        // note is there to define the chord, so Am7 requires 9, 0 and 7 but not its E, 4.
        QTest::addColumn<QList<int>>("required");
        QTest::newRow("major") << "C" << QList<int>{0, 4, 7} << QList<int>{0, 4};
        // With no third in the chord, the fifth is the only tone besides the root, so it becomes
        // required.
        QTest::newRow("power chord keeps its fifth")
            << "E5" << QList<int>{4, 11} << QList<int>{4, 11};
        QTest::newRow("minor seventh") << "Am7" << QList<int>{9, 0, 4, 7} << QList<int>{9, 0, 7};
        // The lowered fifth names this chord, so unlike a plain fifth it must sound: 11 + 6 = 17,
        // which wraps to 5.
        QTest::newRow("half-diminished")
            << "Bm7b5" << QList<int>{11, 2, 5, 9} << QList<int>{11, 2, 5, 9};
        QTest::newRow("major seventh, Δ") << "FΔ7" << QList<int>{5, 9, 0, 4} << QList<int>{5, 9, 4};
        QTest::newRow("minor major seventh")
            << "Cm(maj7)" << QList<int>{0, 3, 7, 11} << QList<int>{0, 3, 11};
        QTest::newRow("suspended") << "D7sus4" << QList<int>{2, 7, 9, 0} << QList<int>{2, 7, 0};
        QTest::newRow("six nine") << "C6/9" << QList<int>{0, 2, 4, 7, 9} << QList<int>{0, 2, 4, 9};
        // The bass B is already the third of G, so the slash adds no pitch class to the list.
        QTest::newRow("slash bass") << "G/B" << QList<int>{7, 11, 2} << QList<int>{7, 11};
        QTest::newRow("thirteenth: the ninth and fifth may go")
            << "G13" << QList<int>{7, 9, 11, 2, 4, 5} << QList<int>{7, 11, 4, 5};
        QTest::newRow("minor with an added ninth")
            << "Cmadd9" << QList<int>{0, 2, 3, 7} << QList<int>{0, 2, 3};
        // The raised ninth lies 15 semitones above E: 4 + 15 = 19, which wraps to 7. It is
        // required beside the major third, 8, while the unaltered fifth, 11, stays optional.
        QTest::newRow("altered") << "E7#9" << QList<int>{4, 7, 8, 11, 2} << QList<int>{4, 7, 8, 2};
    }
    void chordTones()
    {
        QFETCH(QString, symbol);
        QFETCH(QList<int>, pitchClasses);
        QFETCH(QList<int>, required);
        const std::optional<ChordTones> tones = readChordTones(symbol);
        // QVERIFY returns from the slot when it fails, so the dereferences below are reached only
        // when the symbol was read.
        QVERIFY(tones);
        QList<int> got = tones->pitchClasses();
        // Sorting starts at the second element so that the root keeps its place at the front for
        // the check on first().
        std::sort(got.begin() + 1, got.end());
        QList<int> want = pitchClasses;
        std::sort(want.begin() + 1, want.end());
        QCOMPARE(got.first(), tones->root);
        // Comparing as sets tests membership only: the order of the tones after the root is not
        // part of the contract.
        QCOMPARE(QSet<int>(got.begin(), got.end()), QSet<int>(want.begin(), want.end()));
        const QList<int> must = tones->requiredPitchClasses();
        QCOMPARE(QSet<int>(must.begin(), must.end()), QSet<int>(required.begin(), required.end()));
    }

    void noChords_data()
    {
        QTest::addColumn<QString>("symbol");
        // Several of these open like a real chord, such as "Chorus" with C or "C7add" with C7. The
        // reader has to refuse the whole symbol when anything is left over, not accept the part it
        // understood.
        for (const char *text :
             {"", "X", "Cx", "C/", "C/Q", "Chorus", "N.C.", "C7add", "Cmaj7flat"})
            QTest::newRow(text) << text;
    }
    void noChords()
    {
        QFETCH(QString, symbol);
        QVERIFY(!readChordTones(symbol));
        // For a symbol that cannot be read, the finder must answer with an empty list.
        QVERIFY(FingeringFinder::find(symbol, *Instrument::byId("guitar")).isEmpty());
    }

    // The shapes players learn first, as they learn them.
    void preferredShapes_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("frets");
        // Each shape has one entry per string in tuning order, separated by single spaces, with x
        // for muted and 0 for open. The text is compared as it stands with fretText(), so the
        // spacing matters too.
        const std::pair<const char *, const char *> guitar[] = {
            {"C", "x 3 2 0 1 0"},
            {"G", "3 2 0 0 0 3"},
            {"D", "x x 0 2 3 2"},
            {"A", "x 0 2 2 2 0"},
            {"E", "0 2 2 1 0 0"},
            {"Am", "x 0 2 2 1 0"},
            {"Em", "0 2 2 0 0 0"},
            {"Dm", "x x 0 2 3 1"},
            {"F", "1 3 3 2 1 1"},
            {"Bm", "x 2 4 4 3 2"},
            {"E7", "0 2 0 1 0 0"},
            {"A7", "x 0 2 0 2 0"},
            {"D7", "x x 0 2 1 2"},
            {"G7", "3 2 0 0 0 1"},
            {"C7", "x 3 2 3 1 0"},
            {"B7", "x 2 1 2 0 2"},
            {"Bb", "x 1 3 3 3 1"},
            {"F#m", "2 4 4 2 2 2"},
            // Every spelling of a quality finds the same open shape.
            {"Emi", "0 2 2 0 0 0"},
            {"Emin", "0 2 2 0 0 0"},
            {"E-", "0 2 2 0 0 0"},
            {"Ami", "x 0 2 2 1 0"},
            {"Dmi", "x x 0 2 3 1"},
            {"Emi7", "0 2 2 0 3 0"},
            {"Dsus", "x x 0 2 3 3"},
            {"CΔ7", "x 3 2 0 0 0"},
            // Slash chords with their open shape and the bass added.
            {"D/F#", "2 x 0 2 3 2"},
            {"G/B", "x 2 0 0 0 3"},
            {"C/G", "3 3 2 0 1 0"},
            {"C/E", "0 3 2 0 1 0"},
            {"Am/G", "3 x 2 2 1 0"},
            {"F/C", "x 3 3 2 1 1"},
            {"E5", "0 2 2 x x x"},
            {"C6", "x 3 2 2 1 0"}};
        // The instrument name in the row title keeps the rows apart, since the same symbol returns
        // for other instruments.
        for (const auto &[symbol, frets] : guitar)
            QTest::addRow("guitar %s", symbol) << "guitar" << symbol << frets;
        const std::pair<const char *, const char *> ukulele[] = {
            {"C", "0 0 0 3"},  {"G", "0 2 3 2"},    {"Am", "2 0 0 0"}, {"F", "2 0 1 0"},
            {"D", "2 2 2 0"},  {"Em", "0 4 3 2"},   {"A", "2 1 0 0"},  {"G7", "0 2 1 2"},
            {"E7", "1 2 0 2"}, {"Fmaj7", "2 4 1 3"}};
        for (const auto &[symbol, frets] : ukulele)
            QTest::addRow("ukulele %s", symbol) << "ukulele" << symbol << frets;
        const std::pair<const char *, const char *> baritone[] = {
            {"C", "2 0 1 0"},  {"G", "0 0 0 3"},  {"Am", "2 2 1 0"}, {"D", "0 2 3 2"},
            {"Em", "2 0 0 0"}, {"F", "3 2 1 1"},  {"G7", "0 0 0 1"}, {"D7", "0 2 1 2"},
            {"E", "2 1 0 0"},  {"A", "2 2 2 0"},  {"Dm", "0 2 3 1"}, {"E7", "0 1 0 0"},
            {"A7", "2 2 2 3"}, {"C7", "2 3 1 0"}, {"Em7", "0 0 0 0"}};
        for (const auto &[symbol, frets] : baritone)
            QTest::addRow("baritone ukulele %s", symbol) << "baritone-ukulele" << symbol << frets;
        const std::pair<const char *, const char *> mandolin[] = {
            {"C", "0 2 3 0"}, {"D", "2 0 0 2"},  {"Em", "0 2 2 0"}, {"F", "2 3 0 1"},
            {"G", "0 0 2 3"}, {"A", "2 2 4 5"},  {"Am", "2 2 3 5"}, {"D7", "2 0 3 2"},
            {"E", "1 2 2 0"}, {"Dm", "2 0 0 1"}, {"G7", "0 0 2 1"}};
        for (const auto &[symbol, frets] : mandolin)
            QTest::addRow("mandolin %s", symbol) << "mandolin" << symbol << frets;

        // The common chords of songbooks (majors, minors, 7, m7, maj7, sus2,
        // sus4, add9, 6, 9, dim, aug and the slash chords of pop songs), first
        // fingering as chord books give it. The ukulele's re-entrant G has no
        // bass: its slash chords are the chord's own shape. Left out where
        // books give a shape without its root (9ths on the ukuleles) or
        // agree on none (baritone and mandolin slash chords, 9ths, dim, aug).
        const std::pair<const char *, const char *> books[] = {
            {"guitar",
             "C x32010, D xx0232, E 022100, F 133211, G 320003, A x02220, B x24442, Bb x13331, "
             "Eb x68886, Am x02210, Bm x24432, Cm x35543, Dm xx0231, Em 022000, Fm 133111, "
             "Gm 355333, F#m 244222, C#m x46654, A7 x02020, B7 x21202, C7 x32310, D7 xx0212, "
             "E7 020100, F7 131211, G7 320001, Am7 x02010, Bm7 x20202, Dm7 xx0211, Em7 022030, "
             "F#m7 242222, Gm7 353333, Cmaj7 x32000, Dmaj7 xx0222, Fmaj7 xx3210, Gmaj7 320002, "
             "Amaj7 x02120, Asus2 x02200, Dsus2 xx0230, Csus2 x30013, Gsus2 300033, "
             "Asus4 x02230, Dsus4 xx0233, Esus4 022200, Gsus4 330013, Csus4 x33011, "
             "Cadd9 x32030, Gadd9 320203, Fadd9 xx3213, C6 x32210, D6 xx0202, G6 320000, "
             "A6 x02222, C9 x32333, D9 x54555, E9 020102, Bdim x2343x, Cdim x3454x, "
             "Caug x32110, Eaug 032110, D/F# 2x0232, G/B x20003, C/G 332010, C/E 032010, "
             "Am/G 3x2210, F/C x33211"},
            {"ukulele",
             "C 0003, D 2220, E 4442, F 2010, G 0232, A 2100, B 4322, Bb 3211, Eb 0331, "
             "Am 2000, Bm 4222, Cm 0333, Dm 2210, Em 0432, Fm 1013, Gm 0231, F#m 2120, "
             "C#m 1104, A7 0100, B7 2322, C7 0001, D7 2223, E7 1202, F7 2310, G7 0212, "
             "Am7 0000, Bm7 2222, Dm7 2213, Em7 0202, F#m7 2424, Gm7 0211, Cmaj7 0002, "
             "Dmaj7 2224, Fmaj7 2413, Gmaj7 0222, Amaj7 1100, Asus2 2452, Dsus2 2200, "
             "Csus2 0233, Gsus2 0230, Asus4 2200, Dsus4 0230, Esus4 4400, Gsus4 0233, "
             "Csus4 0013, Cadd9 0203, Gadd9 0252, Fadd9 0010, C6 0000, D6 2222, G6 0202, "
             "A6 2424, Bdim 4212, Cdim 5323, Caug 1003, Eaug 1003, D/F# 2220, G/B 0232, "
             "C/G 0003, C/E 0003, Am/G 0000, F/C 2010"},
            {"baritone-ukulele",
             "C 2010, D 0232, E 2100, F 3211, G 0003, A 2220, B 4442, Bb 3331, Eb 1343, "
             "Am 2210, Bm 4432, Cm 5543, Dm 0231, Em 2000, Fm 3111, Gm 0333, F#m 4222, "
             "C#m 6654, A7 2223, B7 1202, C7 2310, D7 0212, E7 0100, F7 1211, G7 0001, "
             "Am7 2213, Bm7 0202, Dm7 0211, Em7 0000, F#m7 4220, Gm7 3333, Dmaj7 0222, "
             "Fmaj7 3210, Gmaj7 0002, Amaj7 2224, Asus2 2200, Dsus2 0230, Csus2 0013, "
             "Gsus2 0233, Asus4 2230, Dsus4 0233, Esus4 2200, Gsus4 0013, Csus4 3011, "
             "Cadd9 0010, Gadd9 0203, Fadd9 3213, C6 2210, D6 0202, G6 0000, A6 2222, "
             "Caug 2110, Eaug 2110, D/F# 4232, C/E 2010"},
            {"mandolin",
             "C 0230, D 2002, E 1220, F 2301, G 0023, A 2245, B 4122, Bb 3011, Eb 3113, "
             "Am 2235, Bm 4022, Cm 5563, Dm 2001, Em 0220, Fm 1331, Gm 0013, F#m 2442, "
             "C#m 1240, A7 2243, B7 4102, C7 3230, D7 2032, E7 1020, F7 2131, G7 0021, "
             "Am7 2233, Bm7 4002, Dm7 2031, Em7 0020, F#m7 2440, Gm7 0011, Cmaj7 5220, "
             "Dmaj7 2042, Fmaj7 2330, Gmaj7 0022, Amaj7 2244, Asus2 2220, Dsus2 2000, "
             "Gsus2 0003, Asus4 2000, Dsus4 2003, Esus4 2220, Gsus4 0033, D6 2022, G6 0020, "
             "A6 2440"},
        };
        // Each string holds entries such as "C x32010", with one character per string of the
        // instrument, so this compact form can only express frets 0 to 9.
        for (const auto &[instrument, chords] : books) {
            // The separator is a comma and a space, and the adjoining literals above are joined
            // without anything between them. A source line that lost its trailing space would fuse
            // its last entry with the next one, and the shape would then swallow the rest.
            for (const QString &entry : QString::fromUtf8(chords).split(QStringLiteral(", "))) {
                // The symbol is everything before the first space, which works because no symbol
                // here contains one.
                const QString symbol = entry.section(u' ', 0, 0);
                const QString shape = entry.section(u' ', 1);
                QStringList frets;
                // Spreads the compact shape into the form fretText() gives: "x32010" becomes "x 3
                // 2 0 1 0".
                for (qsizetype i = 0; i < shape.size(); ++i)
                    frets.append(shape[i] == u'x' ? QStringLiteral("x") : QString(shape[i]));
                // The "book" prefix keeps these titles distinct from the rows above, where chords
                // such as the guitar's C already appear.
                QTest::addRow("book %s %s", instrument, qPrintable(symbol))
                    << instrument << symbol << frets.join(u' ');
            }
        }
    }
    void preferredShapes()
    {
        QFETCH(QString, instrument);
        QFETCH(QString, symbol);
        QFETCH(QString, frets);
        const QList<Fingering> found = FingeringFinder::find(symbol, *Instrument::byId(instrument));
        // Checked first because first() may not be called on an empty list.
        QVERIFY(!found.isEmpty());
        // The finder's ranking is under test here: the expected shape has to come first, not
        // merely be somewhere in the list.
        QCOMPARE(found.first().fretText(), frets);
        // What it sounds is the chord: every tone it must have, no other,
        // and a slash chord's bass lowest.
        const Instrument strings = *Instrument::byId(instrument);
        // Reading the symbol again relies on the rule noChords() tests: an unreadable symbol finds
        // no fingering, so it would have failed above already.
        const ChordTones tones = *readChordTones(symbol);
        QSet<int> sounded;
        // Collects the pitch classes heard, skipping muted strings. For the guitar's C, the A
        // string at fret 3 gives 9 + 3 = 12, which wraps to 0, the root.
        for (qsizetype s = 0; s < strings.tuning.size(); ++s) {
            if (found.first().frets[s] >= 0)
                sounded.insert((strings.tuning[s] + found.first().frets[s]) % 12);
        }
        for (const int pitch : tones.requiredPitchClasses())
            QVERIFY2(sounded.contains(pitch), qPrintable(symbol));
        const QList<int> allowed = tones.pitchClasses();
        // as_const keeps the range loop from detaching the Qt container.
        for (const int pitch : std::as_const(sounded))
            QVERIFY2(allowed.contains(pitch), qPrintable(symbol));
        // (A re-entrant ukulele has no bass string to put it on.)
        if (tones.bass && !strings.isReEntrant()) {
            // lowestSounding() gives a string index, not a pitch, so it is used on both tuning and
            // frets. For D/F# as 2 x 0 2 3 2 it is the low E string: 4 + 2 = 6, F sharp.
            const int lowest = strings.lowestSounding(found.first().frets);
            QCOMPARE((strings.tuning[lowest] + found.first().frets[lowest]) % 12, *tones.bass);
        }
    }

    void fingersAndBarres()
    {
        const Fingering f = *Fingering::fromFrets({1, 3, 3, 2, 1, 1});
        // Fingers are numbered from the lowest fret up and, within a fret, in string order. The
        // barre at fret 1 is finger 1, fret 2 takes finger 2, and the two strings at fret 3 take 3
        // and 4.
        QCOMPARE(f.fingerText(), QString("1 3 4 2 1 1"));
        QCOMPARE(f.barreFret, 1);
        // The barre's ends are string indexes. It spans all six strings even though three of them
        // are fretted higher up, since those notes sound above it.
        QCOMPARE(f.barreFrom, 0);
        QCOMPARE(f.barreTo, 5);
        // Open and muted strings both show a dash, as neither needs a finger.
        QCOMPARE(Fingering::fromFrets({-1, 3, 2, 0, 1, 0})->fingerText(), QString("- 3 2 - 1 -"));
        // The base fret is the lowest one pressed. The muted string's -1 must not count, or the
        // result would not be 6.
        QCOMPARE(Fingering::fromFrets({-1, 6, 8, 8, 8, 6})->baseFret(), 6);
        // The ukulele's Bb: one finger across the two strings at the first
        // fret, as players hold it; D's two frets apart stay a finger each.
        QCOMPARE(Fingering::fromFrets({3, 2, 1, 1})->fingerText(), QString("3 2 1 1"));
        QCOMPARE(Fingering::fromFrets({3, 2, 1, 1})->barreFret, 1);
        QCOMPARE(Fingering::fromFrets({-1, -1, 0, 2, 3, 2})->fingerText(), QString("- - - 1 3 2"));
        // A barre that cannot lie on the lowest fret lies across the top
        // strings higher up: C9 and D9 as x 2 1 3 3 3.
        const Fingering ninth = *Fingering::fromFrets({-1, 3, 2, 3, 3, 3});
        // Five strings are fretted, one more than there are fingers. The string at fret 2 takes
        // finger 1 and keeps the barre from reaching the second string, because a finger laid
        // across at fret 3 would cover that lower note. The second string gets finger 2, and
        // finger 3 covers the last three.
        QCOMPARE(ninth.fingerText(), QString("- 2 1 3 3 3"));
        QCOMPARE(ninth.barreFret, 3);
        QCOMPARE(ninth.barreFrom, 3);
        QCOMPARE(ninth.barreTo, 5);
        // The same shape two frets higher must give the same fingers, since only the distances
        // between frets count.
        QCOMPARE(Fingering::fromFrets({-1, 5, 4, 5, 5, 5})->fingerText(), QString("- 2 1 3 3 3"));
        // Five fingers and no barre to lay: no hand holds it.
        QVERIFY(!Fingering::fromFrets({1, 2, 3, 4, 5, 0}));
        // Packed text gives one character per string. The list is in parentheses because the macro
        // would otherwise split it at its commas.
        QCOMPARE(*Fingering::fretsFromText("x32010"), (QList<int>{-1, 3, 2, 0, 1, 0}));
        // With spaces between the entries, frets of two digits can be written.
        QCOMPARE(*Fingering::fretsFromText("x 10 12 12 x x"), (QList<int>{-1, 10, 12, 12, -1, -1}));
        // One unreadable entry rejects the whole text.
        QVERIFY(!Fingering::fretsFromText("x 3 q"));
    }

    // Every chord the palette can make, on every root, on each instrument:
    // a fingering that sounds only chord tones, the root and the third (or
    // the suspended note) among them, within four frets and four fingers.
    void everyPaletteChordIsPlayable_data()
    {
        QTest::addColumn<QString>("instrument");
        // Rows come from Instrument::all(), so an instrument added there is tested without a
        // change here.
        for (const Instrument &instrument : Instrument::all())
            QTest::newRow(qPrintable(instrument.id)) << instrument.id;
    }
    void everyPaletteChordIsPlayable()
    {
        QFETCH(QString, instrument);
        const Instrument strings = *Instrument::byId(instrument);
        // One spelling for each of the twelve pitch classes. With the 18 palette suffixes that
        // makes 216 chords per instrument.
        static const char *roots[] = {"C",  "Db", "D",  "Eb", "E",  "F",
                                      "F#", "G",  "Ab", "A",  "Bb", "B"};
        for (const char *root : roots) {
            for (const QString &type : palette()) {
                const QString symbol = QString::fromLatin1(root) + type;
                const std::optional<ChordTones> read = readChordTones(symbol);
                // The symbol is passed as the message because one row covers the whole sweep. The
                // first failure ends the row, and without the message it would not show which
                // chord was at fault.
                QVERIFY2(read, qPrintable(symbol));
                const ChordTones &tones = *read;
                const QList<Fingering> found = FingeringFinder::find(symbol, strings);
                QVERIFY2(!found.isEmpty(), qPrintable(symbol));
                const Fingering &best = found.first();
                QSet<int> sounding;
                // Starting values outside the fret range, so that the first fretted string
                // replaces both.
                int lowest = 99;
                int highest = 0;
                for (qsizetype s = 0; s < best.frets.size(); ++s) {
                    if (best.frets[s] < 0)
                        continue;
                    sounding.insert((strings.tuning[s] + best.frets[s]) % 12);
                    // Open strings sound but need no reach, so they are left out of the span.
                    if (best.frets[s] > 0) {
                        lowest = std::min(lowest, best.frets[s]);
                        highest = std::max(highest, best.frets[s]);
                    }
                }
                const QList<int> all = tones.pitchClasses();
                for (int pc : std::as_const(sounding))
                    QVERIFY2(all.contains(pc), qPrintable(symbol + u' ' + best.fretText()));
                QVERIFY2(sounding.contains(tones.root), qPrintable(symbol));
                // The second interval is the third, or the fourth in a suspended chord. The sum
                // may pass the octave: for A major, 9 + 4 = 13 wraps to 1, C sharp.
                QVERIFY2(sounding.contains((tones.root + tones.intervals[1]) % 12),
                         qPrintable(symbol + u' ' + best.fretText()));
                // A difference of 3 means four frets, such as 2 to 5. When highest is still 0
                // nothing is pressed, as in the ukulele's Am7, 0 0 0 0.
                QVERIFY2(highest == 0 || highest - lowest <= 3, qPrintable(symbol));
                // Counts fingers, not fretted strings, so a barre lets a shape press more than
                // four strings.
                QVERIFY(best.fingerCount() <= 4);
            }
        }
    }

    void slashChordsTakeTheirBass()
    {
        const Instrument guitar = *Instrument::byId("guitar");
        const Fingering gOverB = FingeringFinder::find("G/B", guitar).first();
        // The lowest sounding string need not be the first, which is muted in the shape x 2 0 0 0
        // 3. There the A string at fret 2 gives 9 + 2 = 11, the B asked for.
        const int lowest = guitar.lowestSounding(gOverB.frets);
        QCOMPARE((guitar.tuning[lowest] + gOverB.frets[lowest]) % 12, 11);
        // A re-entrant ukulele has no bass string: the chord as it is.
        QVERIFY(!FingeringFinder::find("C/E", *Instrument::byId("ukulele")).isEmpty());
    }
};

// Supplies main() with a core application only, so the tests run without a display. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestFingerings)
#include "tst_fingerings.moc"
