#include "chord_editor_controller.h"
#include "editor/fake_platform.h"
#include "widgets/chord_palette.h"
#include "widgets/lyric_text_view.h"
#include "widgets/palette_chip.h"
#include "widgets/selector_row.h"

#include <QFontDatabase>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace plimsy;

class TestChordWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QFontDatabase::addApplicationFont(
                    QStringLiteral(":/plimsy/fonts/MPLUS1Code-variable.ttf")) >= 0);
    }

    // Index ↔ x on the lyric font: every M+ Code Latin letter is half an em
    // (9 px at 18 px), kana a whole em.
    void geometry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<double>("x");
        QTest::newRow("Latin start") << "hello" << qint64(0) << 0.0;
        QTest::newRow("Latin third") << "hello" << qint64(2) << 18.0;
        QTest::newRow("after the last") << "hello" << qint64(5) << 45.0;
        QTest::newRow("past the end draws at the end") << "hello" << qint64(9) << 45.0;
        QTest::newRow("Japanese") << "\u3055\u304f\u3089" << qint64(2) << 36.0;
        QTest::newRow("combining accent") << "cafe\u0301 au" << qint64(6) << 45.0;
        QTest::newRow("negative clamps to 0") << "abc" << qint64(-3) << 0.0;
    }
    void geometry()
    {
        QFETCH(QString, text);
        QFETCH(qint64, index);
        QFETCH(double, x);
        LyricTextView view(nullptr);
        view.resize(400, view.sizeHint().height());
        view.setText(text);
        // Screen text is hinted: advances may differ from the design by a
        // fraction of a pixel per character.
        QVERIFY2(std::abs(view.xForIndex(index) - x) < 0.5,
                 qPrintable(QString::number(view.xForIndex(index))));
    }

    void pointerToIndex_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("nearest");
        QTest::addColumn<qint64>("roundedDown");
        // "hello": characters at 0, 9, 18, 27, 36; the text ends at 45.
        QTest::newRow("left of the text") << -20.0 << qint64(0) << qint64(0);
        QTest::newRow("left half of the first") << 3.0 << qint64(0) << qint64(0);
        QTest::newRow("right half of the second") << 16.0 << qint64(2) << qint64(1);
        QTest::newRow("right half of the last") << 43.0 << qint64(5) << qint64(4);
        QTest::newRow("right of the text") << 300.0 << qint64(5) << qint64(5);
    }
    void pointerToIndex()
    {
        QFETCH(double, x);
        QFETCH(qint64, nearest);
        QFETCH(qint64, roundedDown);
        LyricTextView view(nullptr);
        view.resize(400, view.sizeHint().height());
        view.setText(QStringLiteral("hello"));
        QCOMPARE(view.nearestIndex(x), nearest);
        QCOMPARE(view.indexAtOrBefore(x), roundedDown);
        view.setText(QString());
        QCOMPARE(view.nearestIndex(x), qint64(0));
    }

    void emojiTakesTwoCodeUnits()
    {
        LyricTextView view(nullptr);
        view.resize(400, view.sizeHint().height());
        view.setText(QStringLiteral("a\U0001F3B8b"));
        // Index 3 is "b", after the two units of the emoji.
        QVERIFY(view.xForIndex(3) > view.xForIndex(1));
        QCOMPARE(view.nearestIndex(view.xForIndex(3) + 1), qint64(3));
    }

    void paletteBuildsChordsAndRemembersDrags()
    {
        testing::FakePlatform fakes;
        ChordEditorController editor(fakes.platform());
        ChordPalette palette(editor, nullptr);
        QCOMPARE(palette.currentChip()->symbol(), QString("C"));
        QCOMPARE(palette.paletteSymbols(), QStringList());
        palette.row(0)->item(8)->click(); // F#
        palette.row(1)->item(3)->click(); // m7
        palette.row(2)->item(2)->click(); // /C#
        QCOMPARE(palette.currentChip()->symbol(), QString("F#m7/C#"));
        palette.row(1)->item(0)->click(); // the dot clears the type
        QCOMPARE(palette.currentChip()->symbol(), QString("F#/C#"));

        emit palette.currentChip()->dragStarted(palette.currentChip()->symbol());
        emit palette.currentChip()->dragStarted(palette.currentChip()->symbol());
        QCOMPARE(palette.paletteSymbols(), QStringList{"F#/C#"});

        editor.addLine(QStringLiteral("la la"));
        editor.dropChord(0, 0, QStringLiteral("G"));
        editor.dropChord(0, 3, QStringLiteral("F#/C#"));
        QCOMPARE(palette.paletteSymbols(), (QStringList{"F#/C#", "G"}));
        editor.transpose(2);
        QCOMPARE(palette.paletteSymbols(), (QStringList{"F#/C#", "A", "Ab/Eb"}));
    }

    void selectorRowsScrollTogether()
    {
        testing::FakePlatform fakes;
        ChordEditorController editor(fakes.platform());
        ChordPalette palette(editor, nullptr);
        palette.resize(420, 200);
        palette.show();
        QVERIFY(QTest::qWaitForWindowExposed(&palette));
        QScrollBar *bass = palette.row(2)->horizontalScrollBar();
        QScrollBar *root = palette.row(0)->horizontalScrollBar();
        QVERIFY(bass->maximum() > 0 && root->maximum() > 0);
        bass->setValue(bass->maximum());
        QCOMPARE(root->value(), root->maximum());
        QCOMPARE(palette.row(1)->horizontalScrollBar()->value(),
                 palette.row(1)->horizontalScrollBar()->maximum());
    }
};

QTEST_MAIN(TestChordWidgets)
#include "tst_chord_widgets.moc"
