/*
 * Tests how chords spelled in English, German or solfège are converted, recognised, transposed and
 * saved. The `_data` slots fill tables that Qt Test feeds to the slot of the same name, one run
 * per row, while the other slots build their own song or ChordPro lines. Conversion is checked
 * both to English and back, and file tests write a song and read it again, so a loss on either
 * side shows up. Two helpers turn a space-separated chord string into a one-line song and back
 * into a string for comparison.
 */
#include "format/song_format_error.h"
#include "format/song_json_text.h"
#include "interchange/chordpro.h"
#include "interchange/import_text.h"
#include "theory/chord_notation.h"
#include "theory/key_detection.h"
#include "theory/music_theory.h"

#include <QTest>

using namespace plimsy;

namespace {

// Split at single spaces, so the string needs exactly one space between chords; a double space
// would add a chord with an empty symbol.
Song songOfChords(const QString &chords, ChordNotation notation)
{
    Song song;
    song.notation = notation;
    LyricLine line(QStringLiteral("la la la la la la la la"));
    qint64 at = 0;
    // Chords take indexes 0, 2, 4 and so on: "H E Fis7 H" lands on 0, 2, 4 and 6. The 23-character
    // lyric holds twelve chords before an index passes its end.
    for (const QString &chord : chords.split(u' '))
        line.chords.append(Chord{chord, at++ * 2});
    song.lines.append(line);
    return song;
}

// Reads the first line only and needs the song to have one. The symbols come out as stored, in the
// song's own notation.
QString chordsOf(const Song &song)
{
    QStringList symbols;
    for (const Chord &chord : song.lines.first().chords)
        symbols.append(chord.symbol);
    return symbols.join(u' ');
}

} // namespace

// Chord names in German and in solfège: read, detected, transposed and
// written back in their own notation.
class TestChordNotation : public QObject
{
    Q_OBJECT

private slots:
    // The notation travels as an int and is cast back in names(). QFETCH there must use the same
    // column names and types as here.
    void names_data()
    {
        QTest::addColumn<int>("notation");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("english");
        const int german = int(ChordNotation::German);
        const int solfege = int(ChordNotation::Solfege);
        // German H is English B, and German B is English Bb. The bass after the slash is converted
        // too.
        QTest::newRow("German H and B") << german << "H B Hm7 B/D"
                                        << "B Bb Bm7 Bb/D";
        QTest::newRow("German sharps and flats") << german << "Fis Cis7 Es As Des Gis/H"
                                                 << "F# C#7 Eb Ab Db G#/B";
        // "Asus4" begins with the letters of As (Ab) but must be read as A with sus4, likewise
        // "Esus2" as E and not Es.
        QTest::newRow("German sus is no As") << german << "Asus4 Esus2"
                                             << "Asus4 Esus2";
        QTest::newRow("German minor as mi") << german << "Ami Fismi"
                                            << "Ami F#mi";
        QTest::newRow("solfège") << solfege << "Do Sol Lam Fa Sib Do#7 Re/Fa#"
                                 << "C G Am F Bb C#7 D/F#";
        QTest::newRow("no chord stays") << solfege << "N.C. x2"
                                        << "N.C. x2";
    }
    void names()
    {
        QFETCH(int, notation);
        QFETCH(QString, written);
        QFETCH(QString, english);
        const auto in = ChordNotation(notation);
        QStringList toEnglish;
        QStringList back;
        // The way back starts from the English just produced, not from the table's column. A row
        // must therefore use the spelling that chordFromEnglish() writes, or the second comparison
        // fails even when reading was right.
        for (const QString &chord : written.split(u' ')) {
            toEnglish.append(chordToEnglish(chord, in));
            back.append(chordFromEnglish(toEnglish.constLast(), in));
        }
        QCOMPARE(toEnglish.join(u' '), english);
        QCOMPARE(back.join(u' '), written);
    }

    void detected_data()
    {
        QTest::addColumn<QString>("chords");
        QTest::addColumn<int>("notation");
        QTest::newRow("English") << "C G Am F Bb Asus4" << int(ChordNotation::English);
        // One H is enough to decide for German, since C and G are spelled alike in English.
        QTest::newRow("an H") << "C G H7" << int(ChordNotation::German);
        QTest::newRow("Fis") << "D Fis G" << int(ChordNotation::German);
        QTest::newRow("solfège") << "Do Sol Lam" << int(ChordNotation::Solfege);
        // "Fadd9" starts with "Fa", yet the "dd9" left over is no chord ending, so it must not
        // count as solfège.
        QTest::newRow("Fadd9 is English") << "C Fadd9" << int(ChordNotation::English);
    }
    void detected()
    {
        QFETCH(QString, chords);
        QFETCH(int, notation);
        QCOMPARE(int(detectChordNotation(chords.split(u' '))), notation);
    }

    void transposedInTheirOwnNotation_data()
    {
        QTest::addColumn<int>("notation");
        QTest::addColumn<QString>("chords");
        QTest::addColumn<int>("semitones");
        QTest::addColumn<QString>("expected");
        // Read in English this is B F# Bm Eb, and a semitone up gives C G Cm E. No expected name
        // in either row has an accidental, so these rows do not settle the choice between sharps
        // and flats.
        QTest::newRow("German +1")
            << int(ChordNotation::German) << "H Fis Hm Es" << 1 << "C G Cm E";
        QTest::newRow("solfège +2")
            << int(ChordNotation::Solfege) << "Do Sol Lam Fa" << 2 << "Re La Sim Sol";
    }
    void transposedInTheirOwnNotation()
    {
        QFETCH(int, notation);
        QFETCH(QString, chords);
        QFETCH(int, semitones);
        QFETCH(QString, expected);
        Song song = songOfChords(chords, ChordNotation(notation));
        transposeSong(song, semitones);
        QCOMPARE(chordsOf(song), expected);
        // The German result would read the same in English, so the notation itself is compared as
        // well.
        QCOMPARE(int(song.notation), notation);
    }

    // Over a capo the shapes written may name no H: the file says German.
    void theNotationSurvivesACapo()
    {
        Song song = songOfChords("H H H", ChordNotation::German);
        // Two semitones below H is A, a name German shares with English, so shapes alone could not
        // reveal the notation. Reading must also bring the chords back to H.
        song.capo = 2;
        const Song again =
            ChordPro::read(splitImportLines(QString::fromUtf8(ChordPro::write(song)))).song;
        QCOMPARE(int(again.notation), int(ChordNotation::German));
        QCOMPARE(chordsOf(again), QString("H H H"));
    }

    void keysAreFoundInEveryNotation()
    {
        // Both songs are I IV V7 I: C F G7 C here, and B E F#7 B in the German one. The key's name
        // is English whatever the song's notation.
        QCOMPARE(detectKey(songOfChords("Do Fa Sol7 Do", ChordNotation::Solfege))->name(),
                 QString("C"));
        QCOMPARE(detectKey(songOfChords("H E Fis7 H", ChordNotation::German))->name(),
                 QString("B"));
    }

    void chordProKeepsTheNotation()
    {
        // No line states the notation, so it has to be worked out from names such as H and Fis.
        const QStringList file{"{title: Deutsch}", "{key: H}", "[H]Eins [Fis]zwei [Hm]drei"};
        const Song song = ChordPro::read(file).song;
        QCOMPARE(int(song.notation), int(ChordNotation::German));
        QCOMPARE(song.key->name(), QString("B"));
        const QByteArray written = ChordPro::write(song);
        // The key is named B in the song but must be written as H, to match the chords around it.
        QVERIFY(written.contains("{key: H}\n"));
        QVERIFY(written.contains("{meta: notation german}\n"));
        QVERIFY(written.contains("[H]Eins [Fis]zwei [Hm]drei"));
        QCOMPARE(ChordPro::read(splitImportLines(QString::fromUtf8(written))).song, song);
        // The song file names it, only when it is not English.
        const QByteArray json = songToJsonText(song);
        // Matches the exact text, so the notation must stand directly before the lines, with no
        // spaces between.
        QVERIFY(json.contains(R"("notation":"german","lines")"));
        QCOMPARE(songFromJsonText(json).notation, ChordNotation::German);
        QVERIFY(!songToJsonText(Song()).contains("notation"));
        bool refused = false;
        try {
            // An unknown notation must raise SongFormatError instead of falling back to English.
            songFromJsonText(R"({"notation":"klingon","lines":[]})");
        } catch (const SongFormatError &) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // {define} and {chord} become the song's chosen fingerings and are
    // written back; what a fretted diagram cannot hold is named in the note.
    void chordDefinitions_data()
    {
        QTest::addColumn<QString>("directive");
        QTest::addColumn<QString>("frets"); // from the nut; empty: left out
        QTest::newRow("base fret 1 with fingers")
            << "{define: G base-fret 1 frets 3 2 0 0 3 3 fingers 2 1 0 0 3 4}"
            << "3 2 0 0 3 3";
        // Frets count from the base fret, which is itself 1: 6 + 3 - 1 = 8, so 1 3 3 2 1 1 becomes
        // 6 8 8 7 6 6.
        QTest::newRow("higher up") << "{define: Bb base-fret 6 frets 1 3 3 2 1 1}"
                                   << "6 8 8 7 6 6";
        QTest::newRow("muted, as chord") << "{chord: Am7 frets x 0 2 0 1 0}"
                                         << "x 0 2 0 1 0";
        QTest::newRow("ukulele") << "{define: C frets 0 0 0 3}"
                                 << "0 0 0 3";
        // The older form with base fret 0, as chordii reads it: the nut.
        QTest::newRow("older form, base fret 0") << "{define: D 0 0 0 0 2 3 2}"
                                                 << "0 0 0 2 3 2";
        QTest::newRow("older form, base fret 1") << "{define: D 1 x x 0 2 3 2}"
                                                 << "x x 0 2 3 2";
        QTest::newRow("letters as frets") << "{define: X frets q r s t}"
                                          << "";
        // Zero is refused when spelled out as base-fret, though the older form accepts it.
        QTest::newRow("base fret 0") << "{define: Y base-fret 0 frets 0 0 0 0}"
                                     << "";
        QTest::newRow("base fret 99") << "{define: Y base-fret 99 frets 1 1 1 1}"
                                      << "";
        QTest::newRow("five strings") << "{define: Y frets 0 0 0 0 0}"
                                      << "";
        QTest::newRow("a hundred strings")
            << QStringLiteral("{define: Y frets%1}").arg(QStringLiteral(" 0").repeated(100)) << "";
    }
    void chordDefinitions()
    {
        QFETCH(QString, directive);
        QFETCH(QString, frets);
        // The lyric uses only C, so a definition must be kept even for a chord the song never
        // plays.
        const ChordPro::Import import = ChordPro::read({directive, QStringLiteral("[C]la")});
        // A refused directive must leave no fingering behind and be quoted in the import note.
        if (frets.isEmpty()) {
            QVERIFY(import.song.fingerings.isEmpty());
            QVERIFY(import.notes.sentence().contains(u"{define") ||
                    import.notes.sentence().contains(u"{chord"));
            return;
        }
        QCOMPARE(import.song.fingerings.size(), 1);
        QStringList got;
        // A muted string is stored as a negative fret and shown as "x" to match the table.
        for (int fret : import.song.fingerings.first().frets)
            got.append(fret < 0 ? QStringLiteral("x") : QString::number(fret));
        QCOMPARE(got.join(u' '), frets);
        const QByteArray written = ChordPro::write(import.song);
        const Song again = ChordPro::read(splitImportLines(QString::fromUtf8(written))).song;
        QCOMPARE(again.fingerings, import.song.fingerings);
        // And in the song file, only when there are some.
        QCOMPARE(songFromJsonText(songToJsonText(import.song)).fingerings, import.song.fingerings);
        QVERIFY(!songToJsonText(Song()).contains("fingerings"));
    }
};

// Starts a QCoreApplication only, so tests added here cannot use fonts or painting. The moc
// include must follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestChordNotation)
#include "tst_chord_notation.moc"
