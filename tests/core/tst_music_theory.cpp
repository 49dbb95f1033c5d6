/*
 * Tests the music theory code from three sides: spelling and transposing chords and keys,
 * detecting a song's key, and generating random chords. Most tests are table driven: a slot whose
 * name ends in _data fills rows, and the slot of the same name without the ending runs once per
 * row and compares the result with the expected text. Randomness comes in through the RandomSource
 * interface, so the chord rules can be checked against scripted draws and the larger runs against
 * seeded generators. A small song with awkward chord positions is shared by the tests that check
 * what transposing and randomizing must leave alone.
 */
#include "theory/chord_degrees.h"
#include "theory/diatonic_chords.h"
#include "theory/key_detection.h"
#include "theory/key_spelling.h"
#include "theory/music_theory.h"
#include "theory/qt_random_source.h"

#include <QSet>
#include <QTest>

using namespace plimsy;

namespace {

// Plays back a fixed script of draws and fails the test if the generator asks
// for a different kind of draw or more draws than scripted.
class ScriptedRandomSource : public RandomSource
{
public:
    // One scripted answer. Both kinds share the int: a boolean draw stores 1 or 0, and isBool
    // records which of the two calls is expected to consume it.
    struct Draw
    {
        bool isBool;
        int value;
    };
    explicit ScriptedRandomSource(QList<Draw> script) : m_script(std::move(script)) {}

    // Records an error when the scripted value does not fit the bound the generator passed, but
    // still returns the value. Nothing stops here; the test reads error() after the generator has
    // finished.
    int nextInt(int bound) override
    {
        const Draw draw = take(false);
        if (draw.value >= bound)
            m_error = QStringLiteral("scripted %1 is outside 0..%2").arg(draw.value).arg(bound - 1);
        return draw.value;
    }
    bool nextBool() override { return take(true).value != 0; }

    // True once the whole script has been used. This catches a generator that asks for fewer draws
    // than expected, which error() alone would not show.
    bool finished() const { return m_next == m_script.size(); }
    QString error() const { return m_error; }

private:
    // Both public draws go through here, so the two kinds consume one common sequence and their
    // relative order is checked too. Past the end it returns 0 of the requested kind without
    // advancing, which lets the generator run to completion and leaves the failure in m_error.
    Draw take(bool isBool)
    {
        if (m_next >= m_script.size()) {
            m_error = QStringLiteral("more draws than scripted");
            return {isBool, 0};
        }
        const Draw draw = m_script[m_next++];
        // m_next has already moved on, so the number in the message counts from 1: a wrong first
        // draw is reported as draw 1.
        if (draw.isBool != isBool)
            m_error = QStringLiteral("draw %1 has the wrong kind").arg(m_next);
        return draw;
    }

    QList<Draw> m_script;
    // Index of the next draw to hand out; it stays within 0..m_script.size().
    qsizetype m_next = 0;
    // Empty while all draws matched. A later mismatch overwrites an earlier one, so it holds the
    // last problem found.
    QString m_error;
};

// These two short helpers keep the script rows readable: i(3) is an integer draw of 3, b(true) a
// boolean draw stored as 1.
ScriptedRandomSource::Draw i(int value)
{
    return {false, value};
}
ScriptedRandomSource::Draw b(bool value)
{
    return {true, value ? 1 : 0};
}

// The fixture holds cases that a careless rewrite would disturb: two chords at index 4, a line
// with no chords, a chord at index 9 placed before one at index 1 and beyond the end of "four",
// and a symbol that is no chord. Sorting, merging or clamping positions would therefore show up in
// the comparisons.
Song songWithChords()
{
    Song song;
    song.title = QStringLiteral("t");
    song.lines.append(LyricLine(QStringLiteral("one two"), {{"C", 0}, {"Am7", 4}, {"D#", 4}}));
    song.lines.append(LyricLine(QStringLiteral("three")));
    song.lines.append(LyricLine(QStringLiteral("four"), {{"N.C.", 9}, {"Bbm7-5/Ab", 1}}, true));
    return song;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests, calling the
// matching _data slot first. The names and types in QFETCH must agree with the addColumn calls of
// that slot, or the row fails at run time rather than at compile time.
class TestMusicTheory : public QObject
{
    Q_OBJECT

private slots:
    // The chords of a key, spelled in it.
    void diatonicChordsOfAKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("chords");
        QTest::newRow("C") << "C" << QStringList{"C", "Dm", "Em", "F", "G", "Am", "Bdim"};
        QTest::newRow("A minor") << "Am" << QStringList{"Am", "Bdim", "C", "Dm", "Em", "F", "G"};
        // The seventh is E#dim and not Fdim, because each letter appears once in the scale. The Eb
        // minor row checks the same on the flat side, with Cb where B would sound alike.
        QTest::newRow("F#") << "F#" << QStringList{"F#", "G#m", "A#m", "B", "C#", "D#m", "E#dim"};
        QTest::newRow("Bb") << "Bb" << QStringList{"Bb", "Cm", "Dm", "Eb", "F", "Gm", "Adim"};
        QTest::newRow("D minor") << "Dm" << QStringList{"Dm", "Edim", "F", "Gm", "Am", "Bb", "C"};
        QTest::newRow("Eb minor") << "Ebm"
                                  << QStringList{"Ebm", "Fdim", "Gb", "Abm", "Bbm", "Cb", "Db"};
    }
    void diatonicChordsOfAKey()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, chords);
        // The optional is dereferenced without a check, so a key name put in the table must be one
        // that fromName can read.
        QCOMPARE(diatonicChords(*MusicalKey::fromName(key)), chords);
    }

    // Chords as degrees of the key: numbers and Roman numerals.
    void chordsAsDegrees_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("chords");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("roman");
        QTest::newRow("the four chords in G") << "G"
                                              << "G C D Em"
                                              << "1 4 5 6m"
                                              << "I IV V vi";
        // Numbers keep the m of a minor chord, while Roman numerals show it by lower case: Dm7 is
        // 2m⁷ in one and ii7 in the other.
        QTest::newRow("qualities kept") << "C"
                                        << "G7 Dm7 Bø Cmaj7 Bdim"
                                        << "5⁷ 2m⁷ 7m⁷b⁵ 1maj⁷ 7dim"
                                        << "V7 ii7 viiø7 Imaj7 vii°";
        // Accidentals are relative to the major scale on the tonic. From C, Eb lies 3 semitones up
        // and is a lowered third, F# lies 6 up and is a raised fourth, and Bb lies 10 up and is a
        // lowered seventh.
        QTest::newRow("off the scale") << "C"
                                       << "Eb F# Bb"
                                       << "b3 #4 b7"
                                       << "bIII #IV bVII";
        QTest::newRow("slash chords") << "G"
                                      << "G/B C/D"
                                      << "1/3 4/5"
                                      << "I/3 IV/5";
        // From its own tonic, with the parallel major's accidentals.
        QTest::newRow("a minor key") << "Am"
                                     << "Am Dm Em C G E7"
                                     << "1m 4m 5m b3 b7 5⁷"
                                     << "i iv v bIII bVII V7";
        QTest::newRow("D minor") << "Dm"
                                 << "Dm F Gm Am Bb C"
                                 << "1m b3 4m 5m b6 b7"
                                 << "i bIII iv v bVI bVII";
        QTest::newRow("an added tone never reads as a number") << "E"
                                                               << "A2 Bsus4 E6/9"
                                                               << "4² 5sus⁴ 1⁶/⁹"
                                                               << "IV2 Vsus4 I6/9";
        QTest::newRow("no chord stays as it is") << "C"
                                                 << "N.C. x2"
                                                 << "N.C. x2"
                                                 << "N.C. x2";
    }
    void chordsAsDegrees()
    {
        QFETCH(QString, key);
        QFETCH(QString, chords);
        QFETCH(QString, numbers);
        QFETCH(QString, roman);
        const MusicalKey songKey = *MusicalKey::fromName(key);
        QStringList asNumbers;
        QStringList asRoman;
        // Each chord is converted on its own and the results are joined again with single spaces,
        // so the expected strings need one word per chord, in the same order.
        for (const QString &chord : chords.split(u' ')) {
            asNumbers.append(chordAsDegree(chord, songKey, ChordNames::Numbers));
            asRoman.append(chordAsDegree(chord, songKey, ChordNames::Roman));
        }
        QCOMPARE(asNumbers.join(u' '), numbers);
        QCOMPARE(asRoman.join(u' '), roman);
    }

    // This table also feeds keylessSongKeepsTheFixedSpelling, so each row has to hold both for a
    // bare symbol and for a chord inside a song without a key.
    void transposeChord_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("semitones");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *symbol, int semitones, const char *expected) {
            QTest::addRow("%s %+d", symbol, semitones)
                << QString(symbol) << semitones << QString(expected);
        };
        // Fixed spelling in both directions.
        row("C", 1, "C#");
        row("C#", 1, "D");
        row("D", 1, "Eb");
        row("B", 1, "C");
        row("C", -1, "B");
        row("Db", 1, "D");
        row("Db", -1, "C");
        row("G#", 1, "A");
        row("A#m", 1, "Bm");
        row("Gb7", 1, "G7");
        // A zero shift is no re-spelling; twelve is.
        row("D#", 0, "D#");
        row("D#m", 12, "Ebm");
        row("Ebm", 12, "Ebm");
        // Modular arithmetic for any shift.
        row("C", 13, "C#");
        // C is pitch 0, and -13 leaves -1 after division by 12, which has to wrap to 11, B. A
        // plain C++ remainder would stay negative.
        row("C", -13, "B");
        row("Am", -3, "F#m");
        // 2147483647 is 12 * 178956970 + 7, so C moves up 7 semitones to G. Adding the shift to a
        // pitch before reducing it would overflow for any pitch above 0.
        row("C", 2147483647, "G");
        // The smallest int is written as a subtraction because 2147483648 by itself does not fit
        // in an int. Its remainder by 12 is -8, which wraps to 4, E.
        row("C", -2147483647 - 1, "E");
        // Rare spellings, and two characters winning over one.
        row("Cb", 1, "C");
        row("Fb", 1, "F");
        row("E#", -1, "E");
        row("B#", 1, "C#");
        // The two-character note wins: this is Cb with the suffix 5, not C with a flat fifth. Cb
        // is pitch 11, so one step up gives C and the suffix follows unchanged.
        row("Cb5", 1, "C5");
        // Suffixes pass through; the bass keeps only its note.
        row("C#m7", -1, "Cm7");
        row("Bbm7-5/Ab", 1, "Bm7-5/A");
        row("F#m7/C#", 2, "Abm7/Eb");
        // Whatever follows the bass note is dropped: the 7 here, and the second slash part in the
        // next row. C6/9 is different, since 9 is no note name and the text after the slash is
        // kept.
        row("C/E7", 1, "C#/F");
        row("C/E/G", 1, "C#/F");
        row("C6/9", 1, "C#6/9");
        // Read as F# with the suffix #, so F# moves to G and the # is put back behind it. In the
        // bass of the next row that leftover # is dropped, which is why the result there is G.
        row("F##", 1, "G#");
        row("C/F##", 1, "C#/G");
        // Unreadable halves stay as they are.
        row("N.C.", 5, "N.C.");
        row("", 3, "");
        row("cm", 1, "cm");
        row("Hm", 1, "Hm");
        row("C/", 1, "C#/");
        // The halves are handled independently: an unreadable root does not stop the bass from
        // moving, and an unreadable bass does not stop the root.
        row("x/C", 1, "x/C#");
        row("C/x", 1, "C#/x");
        row("/E", 1, "/F");
    }
    void transposeChord()
    {
        QFETCH(QString, symbol);
        QFETCH(int, semitones);
        QFETCH(QString, expected);
        // The namespace has to be written out, because inside this class the unqualified name
        // finds the test slot and not the function under test.
        QCOMPARE(plimsy::transposeChord(symbol, semitones), expected);
    }

    void upAndDownRestoresListSpelling()
    {
        for (const char *symbol : {"C", "C#", "Eb", "F#m7", "Ab/C", "Bb"})
            QCOMPARE(plimsy::transposeChord(plimsy::transposeChord(symbol, 1), -1),
                     QString(symbol));
        // The counterexample: D# goes up to E and comes back as Eb, since the fixed table has one
        // name per pitch and the original spelling is not remembered.
        QCOMPARE(plimsy::transposeChord(plimsy::transposeChord("D#", 1), -1), QString("Eb"));
    }

    void transposeSongChangesOnlySymbols()
    {
        Song song = songWithChords();
        // Taken before the change as the reference. The copy carries the line ids as well, so the
        // id comparison below proves that transposing edits lines in place of creating new ones.
        const Song before = song;
        transposeSong(song, 2);
        QCOMPARE(song.lines.size(), before.lines.size());
        for (qsizetype l = 0; l < song.lines.size(); ++l) {
            const LyricLine &line = song.lines[l];
            QCOMPARE(line.lyrics, before.lines[l].lyrics);
            QCOMPARE(line.isColumnBreak, before.lines[l].isColumnBreak);
            QCOMPARE(line.id(), before.lines[l].id());
            QCOMPARE(line.chords.size(), before.lines[l].chords.size());
            for (qsizetype c = 0; c < line.chords.size(); ++c)
                QCOMPARE(line.chords[c].charIndex, before.lines[l].chords[c].charIndex);
        }
        // Order is kept as it was, even where two chords share an index.
        QCOMPARE(song.lines[0].chords[1].symbol, QString("Bm7"));
        QCOMPARE(song.lines[0].chords[2].symbol, QString("F"));
        QCOMPARE(song.lines[2].chords[0].symbol, QString("N.C."));
        // Root and bass both move by 2: Bb to C and Ab to Bb, with the m7-5 between them
        // untouched.
        QCOMPARE(song.lines[2].chords[1].symbol, QString("Cm7-5/Bb"));
        QCOMPARE(song.title, before.title);
    }

    // The worked example: with a key the chords are spelled in the new key,
    // without one exactly as before.
    void keyedSongTransposesIntoTheNewKeysSpelling()
    {
        Song song;
        LyricLine line(QStringLiteral("one two three four"));
        // The size is read before the chord is appended, so the four positions come out as 0, 4, 8
        // and 12.
        for (const char *symbol : {"Eb", "Gm", "Ab", "Bb/D"})
            line.chords.append(Chord{QString::fromLatin1(symbol), line.chords.size() * 4});
        song.lines.append(line);
        // Copied before the key is set, so both songs hold the same chords and differ just in
        // having a key and a capo.
        Song keyless = song;
        song.key = MusicalKey::fromName(u"Eb");
        song.capo = 3;
        transposeSong(song, 1);
        transposeSong(keyless, 1);
        const auto symbols = [](const Song &s) {
            QStringList list;
            for (const Chord &chord : s.lines[0].chords)
                list.append(chord.symbol);
            return list;
        };
        QCOMPARE(symbols(song), QStringList({"E", "G#m", "A", "B/D#"}));
        QCOMPARE(song.key->name(), QString("E"));
        QCOMPARE(song.capo, 3); // transposing never moves the capo
        // The same pitches as above, but from the fixed table: pitch 8 is Ab here and G# in E
        // major, pitch 3 is Eb here and D# there.
        QCOMPARE(symbols(keyless), QStringList({"E", "Abm", "A", "B/Eb"}));
        QVERIFY(!keyless.key);
    }

    // With no key every case of the fixed spelling table comes out as before.
    void keylessSongKeepsTheFixedSpelling_data() { transposeChord_data(); }
    // Sends the table through transposeSong in place of transposeChord, to show that a song
    // without a key takes the fixed spelling and does not gain a key on the way.
    void keylessSongKeepsTheFixedSpelling()
    {
        QFETCH(QString, symbol);
        QFETCH(int, semitones);
        QFETCH(QString, expected);
        Song song;
        song.lines.append(LyricLine(QStringLiteral("la"), {Chord{symbol, 0}}));
        transposeSong(song, semitones);
        QCOMPARE(song.lines[0].chords[0].symbol, expected);
        QVERIFY(!song.key);
    }

    // The key in each row is the one the result is spelled in, not the one the symbol came from.
    // The symbol is shifted first and the new pitch is then named: in E, Gm up 1 is pitch 8,
    // written G#m.
    void spellingInAKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("semitones");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *key, const char *symbol, int semitones, const char *to) {
            QTest::addRow("%s: %s %+d", key, symbol, semitones)
                << QString::fromUtf8(key) << QString::fromUtf8(symbol) << semitones
                << QString::fromUtf8(to);
        };
        // Sharp keys, their scale letters.
        row("E", "D#m7", 0, "D#m7");
        row("E", "Eb", 1, "E");
        row("E", "Abm", 0, "Abm"); // shift 0: untouched
        row("E", "Gm", 1, "G#m");
        row("B", "Bb/D", 1, "B/D#");
        row("F#", "Fdim", 0, "Fdim");
        row("F#", "Edim", 1, "E#dim"); // F# major's seventh is E#
        row("C#m", "Dbm", 0, "Dbm");
        row("C#m", "G#7", 0, "G#7");
        // Flat keys.
        row("Db", "C#", 0, "C#");
        row("Db", "C", 1, "Db");
        row("Db", "F", 1, "Gb");
        row("Gb", "B", 1, "C");   // outside Gb's scale: natural C
        // A# up 1 is pitch 11, which Gb major writes as Cb. The row before lands on pitch 0, which
        // is not in that scale and so gets the plain name C.
        row("Gb", "A#", 1, "Cb"); // Gb major's fourth is Cb
        row("Bbm", "E", 1, "F");
        // Chords outside the key take its side.
        row("F", "D", 1, "Eb");  // bVII in F
        row("Bb", "G", 1, "Ab"); // bVII in Bb
        row("E", "F#", 1, "G");  // bIII in E
        row("D", "A", 1, "A#");  // outside D, sharp side
        row("G", "Eb", -1, "D"); // V in G
        // A minor key's raised seventh.
        row("Dm", "Ab/C", 1, "A/C#");
        row("Gm", "F", 1, "F#");
        row("Cm", "Bb", 1, "B");
        // The relative major decides the side.
        row("Dm", "Db", 1, "D");
        row("D#m", "Bb", 0, "Bb");
        row("D#m", "A", 1, "A#");
        row("D#m", "B", 1, "C"); // the raised seventh would be C##: side names
        // C and A minor keep the fixed names outside their scale.
        row("C", "C", 1, "C#");
        // A shift of 0 leaves the symbol as written; it is not brought to the fixed name Ab.
        row("C", "G#", 0, "G#");
        row("C", "A", 1, "Bb");
        row("Am", "F", 1, "F#");
        row("Am", "Bb", -1, "A");
        row("Am", "D#", 1, "E");
        // Suffixes and unreadable parts are carried.
        row("E", "Gmaj7/F#", 1, "G#maj7/G");
        row("E", "N.C.", 1, "N.C.");
        row("E", "x/Eb", 1, "x/E");
    }
    void spellingInAKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, symbol);
        QFETCH(int, semitones);
        QFETCH(QString, expected);
        QCOMPARE(transposeChordInKey(symbol, semitones, *MusicalKey::fromName(key)), expected);
    }

    // Every key, every shift from -11 to +11 and back: the key and every
    // chord (its scale's triads, a slash chord, the minor's raised seventh
    // and two chords from outside the key) come back as they were.
    void everyKeyRoundTrips()
    {
        for (const bool minor : {false, true}) {
            for (int pitch = 0; pitch < 12; ++pitch) {
                // The starting keys come from keyAt, so they already carry the names that
                // transposing produces. Starting from Gb could not round trip by this check, as a
                // shifted key may come back as F#.
                const MusicalKey key = keyAt(pitch, minor);
                // Semitones above the tonic. The first seven are the scale itself, natural minor
                // or major; the rest lie outside it, with 11 in the minor list as the raised
                // seventh.
                const QList<int> steps = minor ? QList<int>{0, 2, 3, 5, 7, 8, 10, 11, 1, 6}
                                               : QList<int>{0, 2, 4, 5, 7, 9, 11, 10, 3, 8};
                Song song;
                song.key = key;
                LyricLine line(QStringLiteral("x"));
                for (const int step : steps)
                    line.chords.append(Chord{spellPitch(pitch + step, key) + "m7", 0});
                // The fifth degree over the seventh, such as G/B in C. In minor keys the bass is
                // the raised seventh. With pitch 11 the sum reaches 22, so spellPitch has to
                // accept values above 11.
                line.chords.append(
                    Chord{spellPitch(pitch + 7, key) + "/" + spellPitch(pitch + 11, key), 0});
                song.lines.append(line);
                for (int shift = -11; shift <= 11; ++shift) {
                    // Each shift starts from a fresh copy, so an error in one shift cannot carry
                    // over into the next.
                    Song moved = song;
                    transposeSong(moved, shift);
                    // C++ keeps the sign of the dividend in %, hence the added 12: pitch 0 with
                    // shift -11 gives -11, then 1.
                    QCOMPARE(tonicPitchClass(*moved.key), ((pitch + shift) % 12 + 12) % 12);
                    transposeSong(moved, -shift);
                    QVERIFY2(moved == song,
                             qPrintable(key.name() + " by " + QString::number(shift)));
                }
            }
        }
    }

    void keysAreNamedByTheFewerAccidentals()
    {
        QStringList majors;
        QStringList minors;
        for (int pitch = 0; pitch < 12; ++pitch) {
            majors.append(keyAt(pitch, false).name());
            minors.append(keyAt(pitch, true).name());
        }
        // At pitch 6 both names need six accidentals, F# six sharps and Gb six flats, and the
        // expected choice is F#. The same tie in minor, at pitch 3, goes to D#m over Ebm.
        QCOMPARE(majors.join(' '), QString("C Db D Eb E F F# G Ab A Bb B"));
        QCOMPARE(minors.join(' '), QString("Cm C#m Dm D#m Em Fm F#m Gm G#m Am Bbm Bm"));
        // A shift of 0 keeps the name as given, while a full octave is a real transposition and
        // picks the preferred name, F#.
        QCOMPARE(transposeKey(*MusicalKey::fromName(u"Gb"), 0).name(), QString("Gb"));
        QCOMPARE(transposeKey(*MusicalKey::fromName(u"Gb"), 12).name(), QString("F#"));
        QCOMPARE(transposeKey(*MusicalKey::fromName(u"Cb"), -1).name(), QString("Bb"));
    }

    void detectsTheKey_data()
    {
        QTest::addColumn<QString>("progression");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *progression, const char *key) {
            QTest::newRow(name) << QString::fromUtf8(progression) << QString::fromUtf8(key);
        };
        row("I V vi IV in G", "G D Em C G D Em C G", "G");
        // These chords fit C major and A minor equally well, so the notes alone cannot decide; the
        // row expects the chord that opens and closes the progression to win.
        row("vi IV I V in C, ends on Am", "Am F C G Am F C G Am", "Am");
        row("twelve-bar blues in A", "A7 A7 A7 A7 D7 D7 A7 A7 E7 D7 A7 E7 A7", "A");
        row("ii V I jazz in Bb", "Cm7 F7 Bbmaj7 Gm7 Cm7 F7 Bbmaj7", "Bb");
        row("minor with raised V in Dm", "Dm Gm A7 Dm Bb Gm A7 Dm", "Dm");
        row("Andalusian cadence in Am", "Am G F E Am G F E Am", "Am");
        row("I IV V in E with slash", "E A/E B E A B7 E", "E");
        row("flat key ballad in Eb", "Eb Cm Ab Bb Eb Gm Ab Bb Eb", "Eb");
        row("sharp names in C# minor", "C#m A E B C#m A E G#7 C#m", "C#m");
        row("flats written in Db", "Db Bbm Gb Ab Db Gb Ab Db", "Db");
        row("borrowed bVII in D", "D C G D D C G A D", "D");
        row("Em folk", "Em D C D Em G D Em", "Em");
        row("doo-wop in F", "F Dm Bb C F Dm Bb C F", "F");
        row("Gb spelled with flats", "Gb Cb Db Gb Ebm Cb Db Gb", "Gb");
    }
    void detectsTheKey()
    {
        QFETCH(QString, progression);
        QFETCH(QString, expected);
        Song song;
        LyricLine line(QStringLiteral("la"));
        // All chords sit at index 0, so detection here has just their order in the list to go by,
        // not their positions in the lyrics.
        for (const QString &symbol : progression.split(u' '))
            line.chords.append(Chord{symbol, 0});
        song.lines.append(line);
        const auto key = detectKey(song);
        // QVERIFY returns from the slot when it fails, which keeps the next line from
        // dereferencing an empty optional.
        QVERIFY(key);
        QCOMPARE(key->name(), expected);
    }

    void noKeyWithoutReadableChords()
    {
        Song song;
        // Two ways of having nothing to judge by: no lines at all, and below that chords of which
        // none can be read as a note.
        QVERIFY(!detectKey(song));
        song.lines.append(LyricLine(QStringLiteral("la"), {Chord{"N.C.", 0}, Chord{"x", 1}}));
        QVERIFY(!detectKey(song));
    }

    void generateRandomChordFollowsTheRules_data()
    {
        QTest::addColumn<QList<ScriptedRandomSource::Draw>>("script");
        QTest::addColumn<QString>("expected");
        // Draw order: root (of 13), quality (of 8), extension (of 7), then the
        // boolean draws that only some paths make.
        QTest::newRow("plain major") << QList{i(0), i(0), i(0)} << QString("C");
        // The root index counts through C, C#, Db, D, Eb, E, F, F#, G, Ab, A, Bb, B: thirteen
        // names for twelve pitches, as C# and Db are both present. Index 3 is therefore D. Quality
        // 3 gives m and extension 2 gives 7, making Dm7.
        QTest::newRow("minor seventh") << QList{i(3), i(3), i(2)} << QString("Dm7");
        QTest::newRow("m7b5 drops the quality") << QList{i(1), i(4), i(4)} << QString("C#m7b5");
        QTest::newRow("sus4 stays") << QList{i(2), i(6), i(5), b(false)} << QString("Dbsus4");
        QTest::newRow("sus4 becomes 7sus4")
            << QList{i(12), i(3), i(5), b(true)} << QString("B7sus4");
        QTest::newRow("dim alone") << QList{i(4), i(6), i(0)} << QString("Ebdim");
        // The extension drawn is 6, which the madd9 row shows to be add9, but after dim it is not
        // used as such: the boolean decides between a 7 and nothing. The next row draws extension
        // 3 and false, and ends as plain dim.
        QTest::newRow("dim with extension: 7")
            << QList{i(5), i(6), i(6), b(true)} << QString("Edim7");
        QTest::newRow("dim with extension: none")
            << QList{i(6), i(6), i(3), b(false)} << QString("Fdim");
        QTest::newRow("aug keeps 7") << QList{i(7), i(7), i(2)} << QString("F#aug7");
        QTest::newRow("aug keeps maj7") << QList{i(8), i(7), i(3)} << QString("Gaugmaj7");
        QTest::newRow("aug drops add9") << QList{i(9), i(7), i(6)} << QString("Abaug");
        QTest::newRow("m with maj7 is mM7") << QList{i(10), i(5), i(3)} << QString("AmM7");
        QTest::newRow("madd9") << QList{i(11), i(4), i(6)} << QString("Bbmadd9");
    }
    void generateRandomChordFollowsTheRules()
    {
        QFETCH(QList<ScriptedRandomSource::Draw>, script);
        QFETCH(QString, expected);
        ScriptedRandomSource random(script);
        QCOMPARE(generateRandomChord(random), expected);
        // A matching symbol is not enough. If the sus4 script lacked its last draw, the source
        // would answer 0, meaning false, and Dbsus4 would still come out; just the recorded error
        // would reveal the extra draw.
        QVERIFY2(random.error().isEmpty(), qPrintable(random.error()));
        QVERIFY2(random.finished(), "fewer draws than scripted");
    }

    void generatedChordsStayInTheGrammar()
    {
        // The complete list of endings the generator may produce, the empty one standing for a
        // plain major chord. It is used in both directions: no other ending may occur, and each of
        // these has to occur.
        static const QSet<QString> suffixes{"m7b5", "",     "m",    "7sus4",  "sus4", "dim",
                                            "7",    "maj7", "add9", "m7",     "mM7",  "madd9",
                                            "aug",  "dim7", "aug7", "augmaj7"};
        // A fixed seed makes the run repeatable, so a failure can be reproduced and the coverage
        // check at the end does not depend on luck.
        QtRandomSource random(42);
        QSet<QString> seenSuffixes;
        for (int n = 0; n < 20000; ++n) {
            const QString symbol = generateRandomChord(random);
            const auto root = leadingNoteName(symbol);
            QVERIFY(root);
            const QString rootName = symbol.left(root->length);
            // These four spellings are valid note names but are not among the thirteen roots the
            // generator draws from; it writes Eb, F#, Ab and Bb for those pitches.
            QVERIFY2(!QSet<QString>({"D#", "Gb", "G#", "A#"}).contains(rootName),
                     qPrintable(symbol));
            QVERIFY(!symbol.contains(u'/'));
            // What remains after the root is the ending: for C#m7 the root takes two characters
            // and leaves m7.
            const QString suffix = symbol.mid(root->length);
            QVERIFY2(suffixes.contains(suffix), qPrintable(symbol));
            seenSuffixes.insert(suffix);
        }
        QCOMPARE(seenSuffixes, suffixes);
    }

    void randomizationKeepsPlacesAndIsSeedable()
    {
        const Song original = songWithChords();
        Song first = original;
        Song second = original;
        // Two separate sources with the same seed. Sharing one would let the second song continue
        // the sequence where the first stopped, and the songs would differ. In this scope the
        // local b hides the helper function of that name.
        QtRandomSource a(7), b(7);
        applyFullRandomization(first, a);
        applyFullRandomization(second, b);
        QCOMPARE(first, second);

        Song system = original;
        // The overload without a source cannot be compared with a known result, so the loop below
        // checks it for structure alone: the same lines, lyrics, chord counts and positions.
        applyFullRandomization(system);
        for (const Song *song : {&first, &system}) {
            QCOMPARE(song->lines.size(), original.lines.size());
            for (qsizetype l = 0; l < original.lines.size(); ++l) {
                QCOMPARE(song->lines[l].lyrics, original.lines[l].lyrics);
                QCOMPARE(song->lines[l].chords.size(), original.lines[l].chords.size());
                for (qsizetype c = 0; c < original.lines[l].chords.size(); ++c)
                    QCOMPARE(song->lines[l].chords[c].charIndex,
                             original.lines[l].chords[c].charIndex);
            }
        }
    }

    void systemSeededRunsDiffer()
    {
        Song song;
        QList<Chord> chords;
        // Forty chords make it practically impossible for two independent runs to agree by chance.
        // With one or two chords this test would fail now and then.
        for (int n = 0; n < 40; ++n)
            chords.append(Chord{QStringLiteral("C"), n});
        song.lines.append(LyricLine(QString(40, u'a'), chords));
        // Both are copies of the same song, so any difference found afterwards comes from the
        // randomization.
        Song first = song, second = song;
        applyFullRandomization(first);
        applyFullRandomization(second);
        QVERIFY(first != second);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestMusicTheory)
#include "tst_music_theory.moc"
