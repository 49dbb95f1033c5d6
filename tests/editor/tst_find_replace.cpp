/*
 * Runs FindReplace against a four-line song and checks what it matches, where it moves and what it
 * changes. The document, the prompts and the finder live as long as the test object, so init()
 * puts all three back before a test runs. Results are read from the current match, the song's
 * lyrics and chords, the undo count and the messages left in the fake prompts.
 */
#include "fake_platform.h"
#include "find_replace.h"
#include "song_document.h"
#include "song_fixtures.h"

#include <QSignalSpy>
#include <QTest>

using namespace plimsy;
using namespace plimsy::testing;

// Finding and replacing in the open song, without widgets.
class TestFindReplace : public QObject
{
    Q_OBJECT

    SongDocument m_document;
    FakePrompts m_prompts;
    // Built from the two members above, so it has to be declared after them.
    FindReplace m_find{m_document, m_prompts};

    QString lyrics() const
    {
        QStringList all;
        for (const LyricLine &line : m_document.song().lines)
            all.append(line.lyrics);
        return all.join(u'|');
    }

private slots:
    void init()
    {
        m_document.replace(songOf({"the day is gone", "the night", "no match", "The end"}), false);
        // Character 4 of "the day is gone" is the "d" of "day". This chord and the next are the
        // two undo steps a test starts with.
        m_document.dropChord(0, 4, QStringLiteral("G"));
        m_document.dropChord(2, 0, QStringLiteral("G7"));
        m_prompts = FakePrompts();
        // The finder outlives a test, so a pattern or option left over would change the next one.
        m_find.setPattern(QString());
        m_find.setOptions({});
    }

    void findGoesRoundFromTheLineOneIsOn()
    {
        QSignalSpy wanted(&m_find, &FindReplace::currentLineWanted);
        m_find.setPattern(QStringLiteral("the"));
        QCOMPARE(m_find.matches().size(), 3);
        m_find.findNext(2);
        QCOMPARE(wanted.takeLast()[0].toInt(), 3);
        m_find.findNext(2);
        QCOMPARE(wanted.takeLast()[0].toInt(), 0); // round to the start
        m_find.findPrevious(2);
        QCOMPARE(wanted.takeLast()[0].toInt(), 3);
        // The first option makes case count, which drops "The end". Changing options also clears
        // the current match.
        m_find.setOptions({true, false});
        QCOMPARE(m_find.matches().size(), 2);
        QCOMPARE(m_find.current(), -1);
    }

    void matchesFollowTheSong()
    {
        m_find.setPattern(QStringLiteral("night"));
        m_find.findNext(0);
        QCOMPARE(m_find.current(), 0);
        // A line added above: the current match is the same one, a line down.
        m_document.insertLines(0, {LyricLine(QStringLiteral("a night again"))});
        QCOMPARE(m_find.matches().size(), 2);
        QCOMPARE(m_find.matches()[m_find.current()].line, 2);
    }

    void emptyPatternFindsNothing()
    {
        m_find.findNext(0);
        QCOMPARE(m_find.current(), -1);
        QCOMPARE(m_find.replaceAll(QStringLiteral("x")), 0);
        // Still the two chord drops from init(): an empty pattern adds no undo step.
        QCOMPARE(m_document.history().undoCount(), 2);
        QVERIFY(m_prompts.errors.isEmpty());
    }

    // One at a time: the match replaced, its chords kept on their
    // characters, and on to the next.
    void replaceOneThenTheNext()
    {
        m_find.setPattern(QStringLiteral("the"));
        m_find.findNext(0);
        QVERIFY(m_find.replaceCurrent(QStringLiteral("all the")));
        QCOMPARE(lyrics(), QString("all the day is gone|the night|no match|The end"));
        // The replacement is four characters longer than "the", so the chord goes from 4 to 8.
        QCOMPARE(m_document.song().lines[0].chords.first().charIndex, 8); // still on "d"
        // The next match is not the one just put in.
        QCOMPARE(m_find.matches()[m_find.current()].line, 1);
    }

    void replaceAllIsOneStep_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("lyrics");
        QTest::addColumn<QString>("error");

        QTest::newRow("words") << "the"
                               << "a" << true << 3 << "a day is gone|a night|no match|a end"
                               << "";
        // A chord symbol counts as a match though the lyrics stay the same.
        QTest::newRow("a chord symbol")
            << "G7"
            << "Cmaj7" << true << 1 << "the day is gone|the night|no match|The end"
            << "";
        QTest::newRow("one line too long, the rest replaced")
            << "night" << QString(70, u'n') << false << 0
            << "the day is gone|the night|no match|The end"
            << "Line 2 would be too long, so it was left as it was.";
        QTest::newRow("reasons named per line")
            << "the" << QString(70, u'x') << false << 0
            << "the day is gone|the night|no match|The end"
            << "Lines 1, 2 and 4 would be too long, so they were left as they were.";
    }

    void replaceAllIsOneStep()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(bool, wholeWords);
        QFETCH(int, count);
        // This local hides the method of the same name, hence this->lyrics() below.
        QFETCH(QString, lyrics);
        QFETCH(QString, error);
        const QString before = this->lyrics();
        const qsizetype steps = m_document.history().undoCount();
        m_find.setPattern(pattern);
        m_find.setOptions({false, wholeWords});
        QCOMPARE(m_find.replaceAll(replacement), count);
        QCOMPARE(this->lyrics(), lyrics);
        QCOMPARE(m_prompts.errors, error.isEmpty() ? QStringList() : QStringList{error});
        // The count is tested too because replacing a chord symbol is an undo step that leaves the
        // lyrics equal.
        if (this->lyrics() != before || count > 0) {
            QCOMPARE(m_document.history().undoCount(), steps + 1);
            m_document.undo();
            QCOMPARE(this->lyrics(), before);
        } else {
            QCOMPARE(m_document.history().undoCount(), steps);
        }
    }

    void replaceAllChordSymbol()
    {
        m_find.setPattern(QStringLiteral("G"));
        // Case and whole words both count here, so G7 is not taken for a G.
        m_find.setOptions({true, true});
        QCOMPARE(m_find.replaceAll(QStringLiteral("A")), 1); // G, not the G of G7
        QCOMPARE(m_document.song().lines[0].chords.first().symbol, QString("A"));
        QCOMPARE(m_document.song().lines[2].chords.first().symbol, QString("G7"));
    }
};

QTEST_GUILESS_MAIN(TestFindReplace)
#include "tst_find_replace.moc"
