/*
 * Checks which lines end up chosen after a run of clicks and edits, and what copying, pasting and
 * duplicating do to a song. The choosing tests work on a LineSelection alone, driven by short step
 * strings. The others call LineCommands on a four-line document that init() sets up again, then
 * read the lyrics, chords, undo count and messages. Line numbers and insert positions count from
 * 0.
 */
#include "fake_platform.h"
#include "format/song_json_text.h"
#include "line_commands.h"
#include "line_selection.h"
#include "song_document.h"
#include "song_fixtures.h"

#include <QMimeData>
#include <QTest>

using namespace plimsy;
using namespace plimsy::testing;

namespace {

// One step of choosing: "s3" selects line 3, "e5" extends to 5, "t2"
// toggles 2, "i1+2" inserts two lines at 1, "r4" removes 4, "m0>3" moves
// line 0 to drop position 3.
void apply(LineSelection &selection, const QString &step)
{
    // The first character picks the action and the rest is its argument; "i1+2" and "m0>3" are
    // split once more at their sign.
    const QChar kind = step[0];
    const QString rest = step.mid(1);
    if (kind == u's')
        selection.select(rest.toInt());
    else if (kind == u'e')
        selection.extendTo(rest.toInt());
    else if (kind == u't')
        selection.toggle(rest.toInt());
    else if (kind == u'r')
        selection.lineRemoved(rest.toInt());
    else if (kind == u'i')
        selection.linesInserted(rest.section(u'+', 0, 0).toInt(), rest.section(u'+', 1).toInt());
    else if (kind == u'm')
        selection.lineMoved(rest.section(u'>', 0, 0).toInt(), rest.section(u'>', 1).toInt());
}

// Joined with a bar, so one comparison covers the text, number and order of the lines.
QString lyricsOf(const Song &song)
{
    QStringList lines;
    for (const LyricLine &line : song.lines)
        lines.append(line.lyrics);
    return lines.join(u'|');
}

} // namespace

// Choosing lines and the commands on the chosen lines, without widgets.
class TestLineCommands : public QObject
{
    Q_OBJECT

    SongDocument m_document;
    FakePrompts m_prompts;
    LineCommands m_commands{m_document, m_prompts};

private slots:
    void init()
    {
        m_document.replace(songOf({"one", "two", "three", "four"}), false);
        m_document.dropChord(1, 0, QStringLiteral("G"));
        m_prompts = FakePrompts();
    }

    void choosing_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<int>("current");

        QTest::newRow("a click") << QStringList{"s2"} << QList<int>{2} << 2;
        QTest::newRow("shift down") << QStringList{"s1", "e3"} << QList<int>{1, 2, 3} << 3;
        QTest::newRow("shift up from the anchor")
            << QStringList{"s3", "e4", "e1"} << QList<int>{1, 2, 3} << 1;
        QTest::newRow("ctrl adds to the line one was on")
            << QStringList{"s0", "t2", "t4"} << QList<int>{0, 2, 4} << 4;
        // The toggled line becomes current even though it has just left the choice.
        QTest::newRow("ctrl takes out") << QStringList{"s0", "e2", "t1"} << QList<int>{0, 2} << 1;
        QTest::newRow("a first ctrl keeps the current line")
            << QStringList{"t3"} << QList<int>{0, 3} << 3;
        QTest::newRow("lines inserted above shift the choice")
            << QStringList{"s1", "e2", "i0+2"} << QList<int>{3, 4} << 4;
        QTest::newRow("a chosen line removed")
            << QStringList{"s1", "e3", "r2"} << QList<int>{1, 2} << 2;
        QTest::newRow("a line removed above") << QStringList{"s2", "r0"} << QList<int>{1} << 1;
        QTest::newRow("a chosen line moved down")
            << QStringList{"s0", "t2", "m0>4"} << QList<int>{1, 3} << 1;
        QTest::newRow("a line moved up past the choice")
            << QStringList{"s1", "e2", "m3>0"} << QList<int>{2, 3} << 3;
    }

    void choosing()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, chosen);
        QFETCH(int, current);
        LineSelection selection;
        selection.reset(10, 0);
        for (const QString &step : steps)
            apply(selection, step);
        QCOMPARE(selection.lines(), chosen);
        QCOMPARE(selection.current(), current);
    }

    void nothingChosenMeansTheCurrentLine()
    {
        LineSelection selection;
        selection.reset(5, 3);
        QCOMPARE(selection.lines(), QList<int>{3});
        QVERIFY(!selection.isMultiple());
        // With no lines there is no current line to fall back on, so the asked-for 3 is not
        // returned.
        selection.reset(0, 3);
        QVERIFY(selection.lines().isEmpty());
    }

    // Lines copied are ours exactly, ChordPro, and text with chords inline;
    // pasted back they keep their chords as lines of their own.
    void copyAndPasteLines()
    {
        const std::unique_ptr<QMimeData> mime = m_commands.copy({1, 3});
        QCOMPARE(mime->text(), QString("[G]two\nfour\n"));
        QVERIFY(mime->data(LineCommands::chordProMimeType).contains("[G]two"));
        QCOMPARE(songFromJsonText(mime->data(LineCommands::linesMimeType)).lines.size(), 2);

        const int steps = m_document.history().undoCount();
        // Position 4 equals the number of lines, so the two are appended after "four".
        QCOMPARE(m_commands.paste(*mime, 4), 2);
        QCOMPARE(lyricsOf(m_document.song()), QString("one|two|three|four|two|four"));
        QCOMPARE(m_document.song().lines[4].chords, m_document.song().lines[1].chords);
        QCOMPARE(m_document.history().undoCount(), steps + 1);
        QVERIFY(m_prompts.errors.isEmpty());

        // A line's place in the song's shape comes along.
        LyricLine shaped(QStringLiteral("softly"));
        shaped.type = LineType::BoxedComment;
        shaped.sectionStart = SectionStart{SectionKind::Chorus, QStringLiteral("Refrain")};
        shaped.annotations = {{QStringLiteral("x2"), 0}};
        m_document.insertLines(0, {shaped});
        const std::unique_ptr<QMimeData> again = m_commands.copy({0});
        QCOMPARE(m_commands.paste(*again, 1), 1);
        QCOMPARE(m_document.song().lines[1], shaped);
        // The copy needs an id of its own, since it sits in the same song as its source.
        QVERIFY(m_document.song().lines[1].id() != m_document.song().lines[0].id());
    }

    void pasteTextFromElsewhere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lyrics");
        QTest::addColumn<int>("chordsOnFirst"); // -1: nothing pasted, a message

        // The title directive makes no line, so two lines arrive, the first with Am and D.
        QTest::newRow("ChordPro") << QStringLiteral("{title: X}\n[Am]One [D]two\nthree\n")
                                  << QStringLiteral("One two|three|one|two|three|four") << 2;
        // The chord row is merged into the lyrics below it: two rows of text give one line.
        QTest::newRow("a chart") << QStringLiteral("Am   D\nOne two\n")
                                 << QStringLiteral("One two|one|two|three|four") << 2;
        // The NUL is replaced by U+FFFD and the text around it is kept.
        QTest::newRow("NUL inside text") << QStringLiteral("la") + QChar(0) + QStringLiteral("la")
                                         << QStringLiteral("la\uFFFDla|one|two|three|four") << 0;
        QTest::newRow("nothing but blanks")
            << QStringLiteral(" \n\t\n") << QStringLiteral("one|two|three|four") << -1;
        // The length is given because the last character is a NUL, which would otherwise end the
        // string.
        QTest::newRow("binary") << QString::fromLatin1("\x01\x02\x03\x00", 4)
                                << QStringLiteral("one|two|three|four") << -1;
        // Half of a surrogate pair is no character by itself; it too becomes U+FFFD.
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("ok")
                                          << QStringLiteral("\uFFFDok|one|two|three|four") << 0;
    }

    void pasteTextFromElsewhere()
    {
        QFETCH(QString, text);
        QFETCH(QString, lyrics);
        QFETCH(int, chordsOnFirst);
        QMimeData mime;
        mime.setText(text);
        // Pasting at 0 puts the new lines in front of the four from init().
        const int pasted = m_commands.paste(mime, 0);
        QCOMPARE(lyricsOf(m_document.song()), lyrics);
        // A refused paste returns 0, leaves the song alone and gives one message.
        if (chordsOnFirst < 0) {
            QCOMPARE(pasted, 0);
            QCOMPARE(m_prompts.errors,
                     QStringList{"Nothing to paste: the clipboard holds no lines of text."});
        } else {
            QCOMPARE(m_document.song().lines[0].chords.size(), chordsOnFirst);
            QVERIFY(m_prompts.errors.isEmpty());
        }
    }

    // Ten megabytes of pasted text (a 50,000-line chart among them): taken
    // as lines in one step, or refused with a reason, never a hang.
    void hugePastes()
    {
        QString chart;
        for (int i = 0; i < 50000; ++i)
            chart += QStringLiteral("G        D        Em\nline %1 of a long chart\n").arg(i);
        QMimeData mime;
        mime.setText(chart);
        // The 100,000 rows of text pair up, chords over lyrics, into 50,000 lines.
        QCOMPARE(m_commands.paste(mime, 4), 50000);
        QCOMPARE(m_document.song().lines.size(), 50004);
        QCOMPARE(m_document.song().lines[4].chords.size(), 3);
        // Back to four lines, which the last comparison of this test counts from.
        m_document.undo();

        QString tenMegabytes;
        const QString row = QStringLiteral("la la la la la la la la la la la la la la la la\n");
        while (tenMegabytes.size() < 10'000'000)
            tenMegabytes += row;
        mime.setText(tenMegabytes);
        const int pasted = m_commands.paste(mime, 0);
        // Either outcome is accepted, but nothing pasted must come with a message and a successful
        // paste with none.
        QVERIFY(pasted == 0 ? !m_prompts.errors.isEmpty() : m_prompts.errors.isEmpty());
        QCOMPARE(m_document.song().lines.size(), 4 + pasted);
    }

    // Chosen lines apart from each other are duplicated together after the
    // last of them, in one step.
    void duplicateChosenLines()
    {
        const int steps = m_document.history().undoCount();
        // Returns the index of the first duplicate: one past the last chosen line, 3 + 1.
        QCOMPARE(m_commands.duplicate({0, 1, 3}), 4);
        QCOMPARE(lyricsOf(m_document.song()), QString("one|two|three|four|one|two|four"));
        QCOMPARE(m_document.song().lines[5].chords.size(), 1);
        QCOMPARE(m_document.history().undoCount(), steps + 1);
        QCOMPARE(m_commands.duplicate({}), -1);
        // The song has seven lines by now, so 17 names none of them and the answer is the same as
        // for an empty list.
        QCOMPARE(m_commands.duplicate({17}), -1);
    }
};

// Starts a QCoreApplication and no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestLineCommands)
#include "tst_line_commands.moc"
