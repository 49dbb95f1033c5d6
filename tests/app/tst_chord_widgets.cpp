#include "chord_editor_controller.h"
#include "editor/fake_platform.h"
#include "file_commands.h"
#include "header_editing.h"
#include "preview_scheduler.h"
#include "song_document.h"
#include "widgets/chords/chord_palette.h"
#include "widgets/chords/palette_chip.h"
#include "widgets/chords/selector_row.h"
#include "widgets/lines/edge_auto_scroller.h"
#include "widgets/lines/line_list_geometry.h"
#include "widgets/lines/line_metrics.h"
#include "widgets/lines/lyric_line_card.h"
#include "widgets/lines/lyric_rows.h"

#include <QFontDatabase>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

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
        LyricRows rows;
        rows.setText(text, 400);
        QCOMPARE(rows.rowCount(), 1);
        // Screen text is hinted: advances may differ from the design by a
        // fraction of a pixel per character.
        QVERIFY2(std::abs(rows.placeOf(index).x - x) < 0.5,
                 qPrintable(QString::number(rows.placeOf(index).x)));
        QCOMPARE(rows.placeOf(index).row, 0);
    }

    void pointerToIndex_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("character");
        QTest::addColumn<qint64>("roundedDown");
        // "hello": characters at 0, 9, 18, 27, 36; the text ends at 45. A
        // drop lands on the character under the pointer, either half.
        QTest::newRow("left of the text") << -20.0 << qint64(0) << qint64(0);
        QTest::newRow("left half of the first") << 3.0 << qint64(0) << qint64(0);
        QTest::newRow("right half of the second") << 16.0 << qint64(1) << qint64(1);
        QTest::newRow("right half of the last") << 43.0 << qint64(4) << qint64(4);
        QTest::newRow("right of the text") << 300.0 << qint64(5) << qint64(5);
    }
    void pointerToIndex()
    {
        QFETCH(double, x);
        QFETCH(qint64, character);
        QFETCH(qint64, roundedDown);
        LyricRows rows;
        rows.setText(QStringLiteral("hello"), 400);
        QCOMPARE(rows.characterAt({x, 30}), character);
        QCOMPARE(rows.indexAtOrBefore({x, 30}), roundedDown);
        rows.setText(QString(), 400);
        QCOMPARE(rows.characterAt({x, 30}), qint64(0));
        QCOMPARE(rows.rowCount(), 0);
    }

    // "hello world again" at 90 px wraps at its spaces into three rows:
    // "hello " (0-5), "world " (6-11), "again" (12-16). Each row stands
    // under its own chord band, one pitch below the last.
    void wrappedRows_data()
    {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("x");
        QTest::newRow("first character") << qint64(0) << 0 << 0.0;
        QTest::newRow("first of the second row") << qint64(6) << 1 << 0.0;
        QTest::newRow("inside the second row") << qint64(8) << 1 << 18.0;
        QTest::newRow("last character") << qint64(16) << 2 << 36.0;
        QTest::newRow("after the last") << qint64(17) << 2 << 45.0;
        QTest::newRow("past the end") << qint64(40) << 2 << 45.0;
    }
    void wrappedRows()
    {
        QFETCH(qint64, index);
        QFETCH(int, row);
        QFETCH(double, x);
        LyricRows rows;
        rows.setText(QStringLiteral("hello world again"), 90);
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.height(), 3 * rows.metrics().rowPitch());
        QCOMPARE(LyricRows::rowCountFor(rows.metrics(), rows.text(), 90), 3);
        QCOMPARE(rows.placeOf(index).row, row);
        QVERIFY2(std::abs(rows.placeOf(index).x - x) < 0.5,
                 qPrintable(QString::number(rows.placeOf(index).x)));
        // Pointing back at the character finds it, in its band or its text.
        const double middle = x + 4;
        for (const double y : {2.0, double(rows.metrics().chordBandHeight + 5)}) {
            const QPointF point(middle, rows.bandTop(row) + y);
            QCOMPARE(rows.indexAtOrBefore(point), std::min<qint64>(index, 17));
        }
    }

    // A line with a run of no break opportunity (a megabyte of one word)
    // is wrapped by us, quickly: its rows are still those Qt's wrapping at
    // word boundaries gives.
    void longUnbreakableRunsWrapAsWordsDo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::newRow("words, a long run, words")
            << QStringLiteral("hello world again ") + QString(600, u'x') +
                   QStringLiteral(" tail words here and there")
            << 90.0;
        QTest::newRow("a long run first") << QString(700, u'y') + QStringLiteral(" end") << 133.0;
        QTest::newRow("kana run") << QString(40, u'a') + u' ' + QString(600, QChar(0x30AB))
                                  << 200.0;
    }
    void longUnbreakableRunsWrapAsWordsDo()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        LyricRows rows;
        rows.setText(text, width);
        QTextLayout reference(text, rows.metrics().lyricFont());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(Qt::LeftToRight);
        reference.setTextOption(option);
        reference.beginLayout();
        for (QTextLine line = reference.createLine(); line.isValid(); line = reference.createLine())
            line.setLineWidth(width);
        reference.endLayout();
        QCOMPARE(rows.rowCount(), reference.lineCount());
        for (int i = 0; i < text.size(); ++i)
            QCOMPARE(rows.placeOf(i).row, reference.lineForTextPosition(i).lineNumber());
    }

    void pointerOnWrappedRows_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<qint64>("character");
        const int pitch = LineMetrics::of(LineDensity::Roomy).rowPitch();
        const double second = pitch + 30;
        QTest::newRow("right half in the second row") << QPointF(16, second) << qint64(7);
        QTest::newRow("far right of a wrapped row: its last character")
            << QPointF(300, 30) << qint64(5);
        QTest::newRow("far right of the last row: after the text")
            << QPointF(300, 2 * pitch + 30) << qint64(17);
        QTest::newRow("below every row: the last row") << QPointF(3, 900) << qint64(12);
        QTest::newRow("above the first row: the first row") << QPointF(3, -40) << qint64(0);
    }
    void pointerOnWrappedRows()
    {
        QFETCH(QPointF, point);
        QFETCH(qint64, character);
        LyricRows rows;
        rows.setText(QStringLiteral("hello world again"), 90);
        QCOMPARE(rows.characterAt(point), character);
    }

    void emojiTakesTwoCodeUnits()
    {
        LyricRows rows;
        rows.setText(QStringLiteral("a\U0001F3B8b"), 400);
        // Index 3 is "b", after the two units of the emoji.
        QVERIFY(rows.placeOf(3).x > rows.placeOf(1).x);
        QCOMPARE(rows.characterAt({rows.placeOf(3).x + 1, 30}), qint64(3));
    }

    // In any script a point inside a character's box finds that character,
    // and the box's left edge is where its chip stands, as on the sheet:
    // Hebrew and Arabic read right to left, Thai and Devanagari in clusters.
    void pointerFindsTheCharacterInAnyScript_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("Hebrew") << QStringLiteral("שלום עולם") << true;
        QTest::newRow("Arabic") << QStringLiteral("مرحبا بالعالم") << true;
        QTest::newRow("Thai") << QStringLiteral("สวัสดี เพื่อน") << false;
        QTest::newRow("Devanagari") << QStringLiteral("नमस्ते दुनिया") << false;
        QTest::newRow("Latin") << QStringLiteral("hello world") << false;
    }
    void pointerFindsTheCharacterInAnyScript()
    {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        LyricRows rows;
        rows.setText(text, 800);
        int checked = 0;
        double previous = rightToLeft ? 1e9 : -1;
        for (int i = 0; i < text.size();) {
            const int next = rows.nextCharacter(i);
            const double left = rows.placeOf(i).x;
            // Each character stands beyond the one before, in the text's own
            // direction.
            QVERIFY(rightToLeft ? left < previous : left > previous);
            previous = left;
            QCOMPARE(rows.characterAt({left + 1.5, 30}), qint64(i));
            ++checked;
            i = next;
        }
        QVERIFY(checked >= 5);
    }

    // A card's tag says what its line is in the song's shape.
    void cardTagsNameTheSongsShape_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("tag");
        QTest::newRow("plain") << "plain"
                               << "";
        // The kind and label stand in the section's header.
        QTest::newRow("a labelled verse") << "verse"
                                          << "";
        QTest::newRow("a chorus that ends there") << "chorus"
                                                  << "";
        QTest::newRow("a comment on a new page") << "comment"
                                                 << "New page \u00B7 Boxed comment";
        QTest::newRow("a recall") << "recall"
                                  << "Chorus again";
    }
    void cardTagsNameTheSongsShape()
    {
        QFETCH(QString, what);
        QFETCH(QString, tag);
        LyricLine line(QStringLiteral("la"));
        if (what == u"verse") {
            line.sectionStart = SectionStart{SectionKind::Verse, QStringLiteral("Verse 2")};
        } else if (what == u"chorus") {
            line.sectionStart = SectionStart{SectionKind::Chorus, QString()};
            line.sectionEnd = true;
        } else if (what == u"comment") {
            line.type = LineType::BoxedComment;
            line.pageBreak = true;
        } else if (what == u"recall") {
            line = LyricLine();
            line.type = LineType::ChorusRecall;
        }
        QCOMPARE(LyricLineCard::tagFor(line), tag);
    }

    // Where the list's cards stand, worked out without building any card.
    void listGeometryPlacesCardsWithoutBuildingThem()
    {
        LineListGeometry geometry;
        geometry.setContentWidth(90);
        QList<LyricLine> lines{LyricLine(QStringLiteral("short")),
                               LyricLine(QStringLiteral("hello world again")), LyricLine()};
        geometry.reset(lines);
        const LineMetrics &m = geometry.metrics();
        const int one = m.cardHeight(1, false);
        QCOMPARE(geometry.rows(1), 3);
        QCOMPARE(geometry.height(1), m.cardHeight(3, false));
        QCOMPARE(geometry.height(2), one); // an empty line keeps a card's room
        QCOMPARE(geometry.top(0), geometry.padding());
        QCOMPARE(geometry.top(1), geometry.padding() + one + geometry.gap());
        QCOMPARE(geometry.lineAt(0), -1);
        QCOMPARE(geometry.lineAt(geometry.top(1) + 1), 1);
        QCOMPARE(geometry.cardAt(geometry.top(1) - 2), -1); // the gap
        QCOMPARE(geometry.lineAt(100000), 2);
        QCOMPARE(geometry.dropPosition(geometry.top(1) + 5), 1);
        QCOMPARE(geometry.dropPosition(geometry.top(1) + geometry.height(1) - 5), 2);

        // Edits move only what follows them.
        const int total = geometry.totalHeight();
        geometry.update(0, LyricLine(QStringLiteral("hello world again")));
        QCOMPARE(geometry.totalHeight(), total + 2 * m.rowPitch());
        geometry.setEditing(1, true);
        QCOMPARE(geometry.height(1), m.cardHeight(0, true));
        geometry.move(1, 0);
        QVERIFY(geometry.isEditing(0));
        geometry.remove(0);
        QCOMPARE(geometry.count(), 2);
        geometry.setContentWidth(1000); // wide cards: one row each
        QCOMPARE(geometry.rows(0), 1);

        // A section's start takes its header's band above the card.
        LyricLine start(QStringLiteral("short"));
        start.sectionStart = SectionStart{SectionKind::Chorus, {}};
        const int before = geometry.totalHeight();
        geometry.update(1, start);
        QCOMPARE(geometry.totalHeight(), before + m.sectionBand);
        QCOMPARE(geometry.cardTop(1), geometry.top(1) + m.sectionBand);
        QCOMPARE(geometry.cardHeight(1), m.cardHeight(1, false));

        // Compact rows: every line measured again in their font, the cards
        // following one another without a gap.
        const LineMetrics &compact = LineMetrics::of(LineDensity::Compact);
        geometry.update(0, LyricLine(QStringLiteral("a line long enough to wrap at ninety")));
        geometry.setContentWidth(90);
        geometry.setMetrics(compact);
        const int rows = LyricRows::rowCountFor(
            compact, QStringLiteral("a line long enough to wrap at ninety"), 90);
        QVERIFY(rows >= 2);
        QCOMPARE(geometry.rows(0), rows);
        QCOMPARE(geometry.top(0), compact.listPadding);
        QCOMPARE(geometry.top(1), geometry.top(0) + compact.cardHeight(rows, false));
        QCOMPARE(geometry.headerHeight(1), compact.sectionBand);
    }

    // Near an edge the list scrolls, faster closer in; a drag that enters
    // over the edge scrolls once it has been inside, or has stayed at the
    // edge a moment.
    void edgeScrollingWaitsForTheInside()
    {
        QCOMPARE(EdgeAutoScroller::stepFor(200, 400), 0);
        QVERIFY(EdgeAutoScroller::stepFor(2, 400) < EdgeAutoScroller::stepFor(20, 400));
        QVERIFY(EdgeAutoScroller::stepFor(2, 400) < 0);
        QCOMPARE(EdgeAutoScroller::stepFor(400, 400), EdgeAutoScroller::maxStep);

        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 1000);
        EdgeAutoScroller scroller(&bar, nullptr);
        scroller.follow(395, 400); // came in from below
        QVERIFY(!scroller.isScrolling());
        scroller.follow(200, 400);
        scroller.follow(395, 400);
        QVERIFY(scroller.isScrolling());
        QTRY_VERIFY(bar.value() > 0);
        scroller.stop();
        bar.setValue(0);
        scroller.follow(395, 400); // the next drag starts unarmed again
        QVERIFY(!scroller.isScrolling());
        QCOMPARE(bar.value(), 0);
        // Held there, it scrolls after a moment (a chord from the palette
        // taken to the list's foot).
        QTRY_VERIFY(scroller.isScrolling());
        QTRY_VERIFY(bar.value() > 0);
        scroller.stop();
    }

    void paletteBuildsChordsAndRemembersDrags()
    {
        testing::FakePlatform fakes;
        ChordEditorController editor(fakes.platform());
        ChordPalette palette(editor.document(), nullptr);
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
        editor.document().dropChord(0, 0, QStringLiteral("G"));
        editor.document().dropChord(0, 3, QStringLiteral("F#/C#"));
        QCOMPARE(palette.paletteSymbols(), (QStringList{"F#/C#", "G"}));
        editor.document().transpose(2);
        QCOMPARE(palette.paletteSymbols(), (QStringList{"F#/C#", "A", "Ab/Eb"}));
    }

    void selectorRowsScrollTogether()
    {
        testing::FakePlatform fakes;
        ChordEditorController editor(fakes.platform());
        ChordPalette palette(editor.document(), nullptr);
        palette.resize(420, 200);
        palette.show();
        QVERIFY(QTest::qWaitForWindowExposed(&palette));
        QScrollBar *bass = palette.row(2)->horizontalScrollBar();
        QScrollBar *root = palette.row(0)->horizontalScrollBar();
        QVERIFY(bass->maximum() > 0 && root->maximum() > 0);
        // Most mice have only a vertical wheel: it moves the rows sideways.
        const QPointF inside(20, 10);
        QWheelEvent wheel(inside, palette.row(0)->viewport()->mapToGlobal(inside), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(palette.row(0)->viewport(), &wheel);
        QVERIFY(root->value() > 0);
        bass->setValue(bass->maximum());
        QCOMPARE(root->value(), root->maximum());
        QCOMPARE(palette.row(1)->horizontalScrollBar()->value(),
                 palette.row(1)->horizontalScrollBar()->maximum());
    }
};

QTEST_MAIN(TestChordWidgets)
#include "tst_chord_widgets.moc"
