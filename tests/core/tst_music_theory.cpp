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
    struct Draw
    {
        bool isBool;
        int value;
    };
    explicit ScriptedRandomSource(QList<Draw> script) : m_script(std::move(script)) {}

    int nextInt(int bound) override
    {
        const Draw draw = take(false);
        if (draw.value >= bound)
            m_error = QStringLiteral("scripted %1 is outside 0..%2").arg(draw.value).arg(bound - 1);
        return draw.value;
    }
    bool nextBool() override { return take(true).value != 0; }

    bool finished() const { return m_next == m_script.size(); }
    QString error() const { return m_error; }

private:
    Draw take(bool isBool)
    {
        if (m_next >= m_script.size()) {
            m_error = QStringLiteral("more draws than scripted");
            return {isBool, 0};
        }
        const Draw draw = m_script[m_next++];
        if (draw.isBool != isBool)
            m_error = QStringLiteral("draw %1 has the wrong kind").arg(m_next);
        return draw;
    }

    QList<Draw> m_script;
    qsizetype m_next = 0;
    QString m_error;
};

ScriptedRandomSource::Draw i(int value)
{
    return {false, value};
}
ScriptedRandomSource::Draw b(bool value)
{
    return {true, value ? 1 : 0};
}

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

class TestMusicTheory : public QObject
{
    Q_OBJECT

private slots:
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
        row("C", -13, "B");
        row("Am", -3, "F#m");
        row("C", 2147483647, "G");
        row("C", -2147483647 - 1, "E");
        // Rare spellings, and two characters winning over one.
        row("Cb", 1, "C");
        row("Fb", 1, "F");
        row("E#", -1, "E");
        row("B#", 1, "C#");
        row("Cb5", 1, "C5");
        // Suffixes pass through; the bass keeps only its note.
        row("C#m7", -1, "Cm7");
        row("Bbm7-5/Ab", 1, "Bm7-5/A");
        row("F#m7/C#", 2, "Abm7/Eb");
        row("C/E7", 1, "C#/F");
        row("C/E/G", 1, "C#/F");
        row("C6/9", 1, "C#6/9");
        row("F##", 1, "G#");
        row("C/F##", 1, "C#/G");
        // Unreadable halves stay as they are.
        row("N.C.", 5, "N.C.");
        row("", 3, "");
        row("cm", 1, "cm");
        row("Hm", 1, "Hm");
        row("C/", 1, "C#/");
        row("x/C", 1, "x/C#");
        row("C/x", 1, "C#/x");
        row("/E", 1, "/F");
    }
    void transposeChord()
    {
        QFETCH(QString, symbol);
        QFETCH(int, semitones);
        QFETCH(QString, expected);
        QCOMPARE(plimsy::transposeChord(symbol, semitones), expected);
    }

    void upAndDownRestoresListSpelling()
    {
        for (const char *symbol : {"C", "C#", "Eb", "F#m7", "Ab/C", "Bb"})
            QCOMPARE(plimsy::transposeChord(plimsy::transposeChord(symbol, 1), -1),
                     QString(symbol));
        QCOMPARE(plimsy::transposeChord(plimsy::transposeChord("D#", 1), -1), QString("Eb"));
    }

    void transposeSongChangesOnlySymbols()
    {
        Song song = songWithChords();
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
        QCOMPARE(song.lines[2].chords[1].symbol, QString("Cm7-5/Bb"));
        QCOMPARE(song.title, before.title);
    }

    void generateRandomChordFollowsTheRules_data()
    {
        QTest::addColumn<QList<ScriptedRandomSource::Draw>>("script");
        QTest::addColumn<QString>("expected");
        // Draw order: root (of 13), quality (of 8), extension (of 7), then the
        // boolean draws that only some paths make.
        QTest::newRow("plain major") << QList{i(0), i(0), i(0)} << QString("C");
        QTest::newRow("minor seventh") << QList{i(3), i(3), i(2)} << QString("Dm7");
        QTest::newRow("m7b5 drops the quality") << QList{i(1), i(4), i(4)} << QString("C#m7b5");
        QTest::newRow("sus4 stays") << QList{i(2), i(6), i(5), b(false)} << QString("Dbsus4");
        QTest::newRow("sus4 becomes 7sus4")
            << QList{i(12), i(3), i(5), b(true)} << QString("B7sus4");
        QTest::newRow("dim alone") << QList{i(4), i(6), i(0)} << QString("Ebdim");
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
        QVERIFY2(random.error().isEmpty(), qPrintable(random.error()));
        QVERIFY2(random.finished(), "fewer draws than scripted");
    }

    void generatedChordsStayInTheGrammar()
    {
        static const QSet<QString> suffixes{"m7b5", "",     "m",    "7sus4",  "sus4", "dim",
                                            "7",    "maj7", "add9", "m7",     "mM7",  "madd9",
                                            "aug",  "dim7", "aug7", "augmaj7"};
        QtRandomSource random(42);
        QSet<QString> seenSuffixes;
        for (int n = 0; n < 20000; ++n) {
            const QString symbol = generateRandomChord(random);
            const auto root = leadingNoteName(symbol);
            QVERIFY(root);
            const QString rootName = symbol.left(root->length);
            QVERIFY2(!QSet<QString>({"D#", "Gb", "G#", "A#"}).contains(rootName),
                     qPrintable(symbol));
            QVERIFY(!symbol.contains(u'/'));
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
        QtRandomSource a(7), b(7);
        applyFullRandomization(first, a);
        applyFullRandomization(second, b);
        QCOMPARE(first, second);

        Song system = original;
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
        for (int n = 0; n < 40; ++n)
            chords.append(Chord{QStringLiteral("C"), n});
        song.lines.append(LyricLine(QString(40, u'a'), chords));
        Song first = song, second = song;
        applyFullRandomization(first);
        applyFullRandomization(second);
        QVERIFY(first != second);
    }
};

QTEST_GUILESS_MAIN(TestMusicTheory)
#include "tst_music_theory.moc"
