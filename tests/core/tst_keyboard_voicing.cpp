// Chords on a keyboard of an octave and a half: root position, close, in
// the middle, a bass of its own apart; and the keys as the diagram marks them.
#include "sheet/keyboard_diagram_shape.h"
#include "theory/keyboard_voicing.h"

#include <QTest>

using namespace plimsy;

namespace {

QString noteName(int key)
{
    static const char *names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return QString::fromLatin1(names[key % 12]) + QString::number(key / 12 - 1);
}

QString spelled(const QList<int> &keys)
{
    QStringList names;
    for (int key : keys)
        names.append(noteName(key));
    return names.join(u' ');
}

} // namespace

class TestKeyboardVoicing : public QObject
{
    Q_OBJECT

private slots:
    void voicings_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("bass");
        QTest::newRow("C") << "C"
                           << "C3 E3 G3"
                           << "";
        QTest::newRow("Am") << "Am"
                            << "A2 C3 E3"
                            << "";
        QTest::newRow("G7") << "G7"
                            << "G2 B2 D3 F3"
                            << "";
        QTest::newRow("Fmaj7") << "Fmaj7"
                               << "F2 A2 C3 E3"
                               << "";
        QTest::newRow("Bb") << "Bb"
                            << "A#2 D3 F3"
                            << "";
        QTest::newRow("C9, an octave's close voicing") << "C9"
                                                       << "C3 D3 E3 G3 A#3"
                                                       << "";
        QTest::newRow("C/E, the bass apart") << "C/E"
                                             << "C3 E3 G3"
                                             << "E2";
        QTest::newRow("F/G") << "F/G"
                             << "F3 A3 C4"
                             << "G2";
        QTest::newRow("Cmaj7/C#, too wide") << "Cmaj7/C#"
                                            << "-"
                                            << "";
        QTest::newRow("no chord") << "Xyz"
                                  << "-"
                                  << "";
        QTest::newRow("N.C.") << "N.C."
                              << "-"
                              << "";
    }
    void voicings()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, keys);
        QFETCH(QString, bass);
        const std::optional<KeyboardVoicing> voicing = keyboardVoicing(symbol);
        QCOMPARE(voicing ? spelled(voicing->keys) : QStringLiteral("-"), keys);
        if (!voicing)
            return;
        QCOMPARE(voicing->bass ? noteName(*voicing->bass) : QString(), bass);
        // Everything on the keyboard, eleven white keys from a white one.
        QVERIFY(!isBlackKey(voicing->lowestKey));
        QVERIFY(voicing->keys.constFirst() >= voicing->lowestKey);
        QVERIFY(voicing->keys.constLast() <= voicing->highestKey());
        if (voicing->bass)
            QVERIFY(*voicing->bass >= voicing->lowestKey && *voicing->bass < voicing->keys[0]);
        int whites = 0;
        for (int key = voicing->lowestKey; key <= voicing->highestKey(); ++key)
            whites += isBlackKey(key) ? 0 : 1;
        QCOMPARE(whites, KeyboardVoicing::whiteKeys);
    }

    // The diagram marks each chord key with a dot, the bass with a ring,
    // and leaves a marked black key open so its dot shows.
    void diagramMarks()
    {
        const KeyboardVoicing voicing = *keyboardVoicing(u"Bb/C");
        const QList<SheetRule> rules = KeyboardDiagramShape(voicing).rules({0, 0});
        const auto dots = std::count_if(rules.cbegin(), rules.cend(), [](const SheetRule &rule) {
            return rule.round && rule.from == rule.to;
        });
        QCOMPARE(dots, 3); // B♭ D F; the C is a ring of thin lines
        const auto filledBlacks =
            std::count_if(rules.cbegin(), rules.cend(), [](const SheetRule &rule) {
                return rule.width == KeyboardDiagramShape::blackWidth;
            });
        int blacks = 0;
        for (int key = voicing.lowestKey; key <= voicing.highestKey(); ++key)
            blacks += isBlackKey(key) ? 1 : 0;
        QCOMPARE(filledBlacks, blacks - 1); // the B♭ is open
    }
};

QTEST_GUILESS_MAIN(TestKeyboardVoicing)
#include "tst_keyboard_voicing.moc"
