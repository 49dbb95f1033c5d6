// The stage view's paging and scrolling, driven by a hand-ticked clock.
#include "performance_scroller.h"

#include <QtTest>

using namespace plimsy;

class TestPerformanceScroller : public QObject
{
    Q_OBJECT

private slots:
    // A turn shows the next screen with the last lines kept in view; a
    // half turn moves half a screen; at the end a turn does not move (the
    // next song follows), and back goes to the start.
    void pageTurns_data()
    {
        QTest::addColumn<bool>("half");
        QTest::addColumn<QList<double>>("positions");
        QTest::newRow("whole screens") << false << QList<double>{880, 1760, 2000};
        QTest::newRow("half screens") << true << QList<double>{500, 1000, 1500, 2000};
        QTest::newRow("whole pages") << false << QList<double>{1000, 2000};
    }
    void pageTurns()
    {
        QFETCH(bool, half);
        QFETCH(QList<double>, positions);
        PerformanceScroller scroller;
        scroller.setHeights(3000, 1000);
        scroller.setHalfTurns(half);
        if (QByteArray(QTest::currentDataTag()) == "whole pages")
            scroller.setKeptOnTurn(0);
        for (const double expected : positions) {
            QVERIFY(scroller.turnForward());
            QCOMPARE(scroller.position(), expected);
        }
        QVERIFY(scroller.atEnd());
        QVERIFY(!scroller.turnForward());
        while (scroller.turnBack()) {
        }
        QCOMPARE(scroller.position(), 0.0);
        QVERIFY(!scroller.turnBack());
        // A song shorter than the screen has nothing to turn.
        scroller.setHeights(600, 1000);
        QVERIFY(!scroller.turnForward());
    }

    // Auto-scroll runs through the strip in the song's time, faster and
    // slower by steps, stops when paused and at the end.
    void autoScroll()
    {
        PerformanceScroller scroller;
        scroller.setHeights(3000, 1000);
        scroller.setDuration(200); // 2,000 units in 200 s: 10 a second
        QCOMPARE(scroller.speed(), 10.0);
        scroller.tick(1000);
        QCOMPARE(scroller.position(), 0.0); // not started
        scroller.setScrolling(true);
        for (int frame = 0; frame < 60; ++frame)
            scroller.tick(1000.0 / 60);
        QVERIFY(qFuzzyCompare(scroller.position(), 10.0));
        scroller.faster();
        scroller.tick(1000);
        QVERIFY(qFuzzyCompare(scroller.position(), 22.5));
        scroller.slower();
        scroller.setScrolling(false);
        scroller.tick(5000);
        QVERIFY(qFuzzyCompare(scroller.position(), 22.5));
        scroller.setScrolling(true);
        scroller.tick(1000000);
        QCOMPARE(scroller.position(), 2000.0);
        QVERIFY(!scroller.isScrolling());
        // Without a duration there is nothing to scroll at.
        PerformanceScroller still;
        still.setHeights(3000, 1000);
        still.setScrolling(true);
        QVERIFY(!still.isScrolling());
    }

    // Asked to, the scroll waits at each repeat it reaches (once: started
    // again it goes on past it); not asked, it runs through.
    void holdsAtRepeats()
    {
        PerformanceScroller scroller;
        scroller.setHeights(3000, 1000);
        scroller.setDuration(200);
        scroller.setHolds({700, 150});
        scroller.setHoldAtRepeats(true);
        scroller.setScrolling(true);
        for (const double held : {150.0, 700.0}) {
            for (int frame = 0; frame < 6000 && scroller.isScrolling(); ++frame)
                scroller.tick(1000.0 / 60);
            QVERIFY(scroller.isHeld());
            QCOMPARE(scroller.position(), held);
            scroller.tick(1000);
            QCOMPARE(scroller.position(), held);
            scroller.setScrolling(true);
            QVERIFY(!scroller.isHeld());
        }
        scroller.tick(1000000);
        QVERIFY(scroller.atEnd());

        scroller.toStart();
        scroller.setHoldAtRepeats(false);
        scroller.setScrolling(true);
        scroller.tick(100000);
        QCOMPARE(scroller.position(), 1000.0);
        QVERIFY(!scroller.isHeld());
    }

    void estimatedLength()
    {
        // 40 lines of two bars of 4/4 at 120: 160 s; of 3/4 at 90: 160 s.
        QCOMPARE(PerformanceScroller::estimatedSeconds(40, 120, 4), 160.0);
        QCOMPARE(PerformanceScroller::estimatedSeconds(40, 90, 3), 160.0);
        QCOMPARE(PerformanceScroller::estimatedSeconds(40, 0, 4), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestPerformanceScroller)
#include "tst_performance_scroller.moc"
