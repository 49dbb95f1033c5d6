/*
 * Runs the section commands on songs written as short strings and compares what comes out as the
 * same kind of string. songFrom builds the song from its short form and shapeOf writes it back, so
 * a row of the table can state a whole result as text. The table test loads the song into the one
 * shared document, runs the command at a line, compares shape and answer, and takes a changed song
 * back with a single undo. Labels have no place in the short form, so the last test reads them
 * from the song itself.
 */
#include "fake_platform.h"
#include "line_commands.h"
#include "section_commands.h"
#include "song_document.h"

#include <QTest>

using namespace plimsy;
using namespace plimsy::testing;

namespace {

// A song in short: lines split by '|'; "V:" or "C:" starts a verse or a
// chorus, a trailing '/' ends the section there, "_" is a blank line.
Song songFrom(const QString &shape)
{
    Song song;
    for (QString text : shape.split(u'|')) {
        LyricLine line;
        // The end mark comes off before the other checks, so "_/" is left as "_" and becomes a
        // blank line that ends its section.
        if (text.endsWith(u'/')) {
            line.sectionEnd = true;
            text.chop(1);
        }
        if (text.startsWith(u"V:") || text.startsWith(u"C:")) {
            line.sectionStart =
                SectionStart{text[0] == u'V' ? SectionKind::Verse : SectionKind::Chorus, {}};
            text = text.mid(2);
        }
        line.lyrics = text == u"_" ? QString() : text;
        song.lines.append(line);
    }
    return song;
}

// The reverse of songFrom, but for labels, which it drops; a kind other than Chorus is written as
// "V:".
QString shapeOf(const Song &song)
{
    QStringList parts;
    for (const LyricLine &line : song.lines) {
        QString text = line.lyrics.isEmpty() ? QStringLiteral("_") : line.lyrics;
        if (line.sectionStart)
            text.prepend(line.sectionStart->kind == SectionKind::Chorus ? u"C:" : u"V:");
        if (line.sectionEnd)
            text.append(u'/');
        parts.append(text);
    }
    return parts.join(u'|');
}

} // namespace

// The commands of a section's header, on songs written in short.
class TestSectionCommands : public QObject
{
    Q_OBJECT

    SongDocument m_document;
    FakePrompts m_prompts;
    LineCommands m_lines{m_document, m_prompts};
    // Declared last because members are initialised in the order of declaration, and this one
    // takes m_document and m_lines.
    SectionCommands m_sections{m_document, m_lines};

private slots:
    void commandsOnASection_data()
    {
        QTest::addColumn<QString>("song");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("answer");

        const QString song = QStringLiteral("V:v1|v2|_|C:c1|c2/|_|V:v3");
        // The chorus at 3 moves to 0 with its blank. The verse had ended only where the chorus
        // began, so its own last line, the blank, gets an end mark.
        QTest::newRow("up past a section, blanks and all")
            << song << "up" << 3 << "C:c1|c2/|_|V:v1|v2|_/|V:v3" << 0;
        QTest::newRow("down past a section")
            << song << "down" << 0 << "C:c1|c2/|_|V:v1|v2|_/|V:v3" << 3;
        QTest::newRow("the last goes no lower") << song << "down" << 6 << song << -1;
        QTest::newRow("the first goes no higher") << song << "up" << 0 << song << -1;
        QTest::newRow("a plain line is one part") << "intro|_|V:v1|v2"
                                                  << "up" << 2 << "V:v1|v2/|intro|_" << 0;
        // x stood outside both sections; without the new end on v1 it would fall into the verse
        // once the chorus is below it.
        QTest::newRow("the section above ends where it ended")
            << "V:v1|C:c1|c2/|x"
            << "down" << 1 << "V:v1/|x|C:c1|c2/" << 2;
        QTest::newRow("duplicated after its blanks")
            << "C:c1|c2/|_|x"
            << "duplicate" << 0 << "C:c1|c2/|_|C:c1|c2/|_|x" << 3;
        QTest::newRow("deleted with its blanks") << "x|C:c1/|_|_|y"
                                                 << "remove" << 1 << "x|y" << 0;
        QTest::newRow("no section starts there") << song << "remove" << 1 << song << 0;
        QTest::newRow("not there") << song << "up" << 99 << song << -1;
    }
    void commandsOnASection()
    {
        QFETCH(QString, song);
        QFETCH(QString, command);
        QFETCH(int, line);
        QFETCH(QString, expected);
        QFETCH(int, answer);
        m_document.replace(songFrom(song), false);
        if (command == u"up")
            QCOMPARE(m_sections.canMoveUp(line), answer >= 0);
        if (command == u"down")
            QCOMPARE(m_sections.canMoveDown(line), answer >= 0);
        // remove answers nothing, so its rows expect this 0.
        int got = 0;
        if (command == u"up")
            got = m_sections.moveUp(line);
        else if (command == u"down")
            got = m_sections.moveDown(line);
        else if (command == u"duplicate")
            got = m_sections.duplicate(line);
        else
            m_sections.remove(line);
        QCOMPARE(shapeOf(m_document.song()), expected);
        QCOMPARE(got, answer);
        // One step undoes it all.
        if (expected != song) {
            m_document.undo();
            QCOMPARE(shapeOf(m_document.song()), song);
            QVERIFY(!m_document.canUndo());
        }
    }

    void kindAndLabel()
    {
        m_document.replace(songFrom(QStringLiteral("V:v1|v2")), false);
        m_sections.setLabel(0, QStringLiteral("  Refrain  "));
        m_sections.setKind(0, SectionKind::Chorus);
        QCOMPARE(m_document.song().lines[0].sectionStart,
                 (SectionStart{SectionKind::Chorus, QStringLiteral("Refrain")}));
        // The same again is no step; a line starting nothing takes none.
        m_sections.setKind(0, SectionKind::Chorus);
        m_sections.setLabel(1, QStringLiteral("x"));
        // Only the first label and the first kind were recorded, so two undos empty the history.
        m_document.undo();
        m_document.undo();
        QVERIFY(!m_document.canUndo());
        QCOMPARE(m_sections.block(0), (QList<int>{0, 1}));
    }
};

QTEST_GUILESS_MAIN(TestSectionCommands)
#include "tst_section_commands.moc"
