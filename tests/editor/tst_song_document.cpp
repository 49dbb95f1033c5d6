#include "chord_keyboard.h"
#include "chordpro_text.h"
#include "fake_platform.h"
#include "format/song_json_text.h"
#include "header_editing.h"
#include "sheet/pdf_layout_settings.h"
#include "song_document.h"
#include "song_fixtures.h"
#include "song_history.h"

#include <functional>
#include <QSignalSpy>
#include <QTest>

using namespace plimsy;
using namespace plimsy::testing;

namespace {

QString lyricsOf(const Song &song)
{
    QString all;
    for (const LyricLine &line : song.lines)
        all += line.lyrics;
    return all;
}

using Edit = std::function<void(SongDocument &)>;

} // namespace

Q_DECLARE_METATYPE(Edit)

// The song, its history and every edit, without the rest of the editor.
class TestSongDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<SongDocument> m_doc;

    SongDocument &doc() { return *m_doc; }
    void open(const Song &song) { m_doc->replace(song, false); }

private slots:
    // The song as ChordPro: typing applies after a pause as one undo step,
    // keeping the layout; an edit elsewhere writes the text anew; typing
    // not yet applied goes in before an undo takes it back; what the reader
    // leaves out is said.
    void songAsChordProText()
    {
        SongDocument document;
        Song song;
        song.title = QStringLiteral("Harbour");
        song.layout.lyricsFontSize = 18;
        song.lines.append(LyricLine(QStringLiteral("sail away"), {{"C", 0}}));
        document.replace(song, false);
        testing::FakeTimers timers;
        ChordProText text(document, timers);
        QVERIFY(text.text().isEmpty()); // nothing while hidden
        text.setActive(true);
        QVERIFY(text.text().contains(QStringLiteral("[C]sail away")));
        QString typed = text.text();
        typed.replace(QStringLiteral("sail away"), QStringLiteral("sail [G]away"));
        text.edit(typed);
        QCOMPARE(document.song().lines[0].chords.size(), 1); // not yet
        timers.created.last()->fire();
        QCOMPARE(document.song().lines[0].chords, (QList<Chord>{{"C", 0}, {"G", 5}}));
        QCOMPARE(document.song().layout.lyricsFontSize, 18.0);
        QCOMPARE(document.history().undoCount(), 1);
        // Typed, then undone before the pause: the typing is the step.
        text.edit(typed + QStringLiteral("one more line\n"));
        document.undo();
        QCOMPARE(document.song().lines.size(), 1);
        QCOMPARE(document.song().lines[0].chords.size(), 2);
        // An edit of the cards shows in the text.
        document.addLine(QStringLiteral("from the cards"));
        QVERIFY(text.text().contains(QStringLiteral("from the cards")));
        text.edit(text.text() + QStringLiteral("{x_unknown: 1}\n"));
        text.applyNow();
        QVERIFY(text.problems().contains(QStringLiteral("x_unknown")));
        QCOMPARE(document.song().lines.size(), 2);
    }

    // Whatever is typed or pasted into the text, the song is never lost:
    // what the reader cannot take is said and the rest kept; a text too
    // large for a song leaves the song as it was.
    void songTextTakesBadInput_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("lines");    // the song's lines after it, -1: as before
        QTest::addColumn<bool>("problem"); // something was said
        QTest::newRow("unbalanced brace")
            << QStringLiteral("{title: Open\n[C]sail away\n") << -1 << true;
        QTest::newRow("unbalanced bracket")
            << QStringLiteral("{title: Harbour}\n[C sail away\nsecond [G line\n") << -1 << true;
        QTest::newRow("a closing bracket alone")
            << QStringLiteral("{title: Harbour}\nsail] away\n") << -1 << true;
        QTest::newRow("brackets in a tab block are the tab's")
            << QStringLiteral("{start_of_tab}\ne|--[0]--]--|\n{end_of_tab}\n[C]sail\n") << 2
            << false;
        QTest::newRow("a directive the reader refuses")
            << QStringLiteral("{title: Harbour}\n{image: src=x.png}\n[C]sail away\n") << 1 << true;
        QTest::newRow("only braces") << QStringLiteral("}}}{{{][][") << -1 << true;
        // A song as long as that is still one the app opens: it is taken.
        QTest::newRow("ten megabytes")
            << QStringLiteral("[C]la la la la la la la la la la la la la la la la la la\n")
                   .repeated(10 * 1024 * 1024 / 57)
            << 10 * 1024 * 1024 / 57 << false;
    }
    void songTextTakesBadInput()
    {
        QFETCH(QString, typed);
        QFETCH(int, lines);
        QFETCH(bool, problem);
        SongDocument document;
        Song song;
        song.title = QStringLiteral("Harbour");
        song.lines.append(LyricLine(QStringLiteral("sail away"), {{"C", 0}}));
        document.replace(song, false);
        testing::FakeTimers timers;
        ChordProText text(document, timers);
        text.setActive(true);
        const QString before = document.text();
        // Typing goes on while a reading is pending: the last text counts.
        text.edit(typed.left(3));
        text.edit(typed);
        text.applyNow();
        if (lines < 0)
            QCOMPARE(document.song().lines.size(), qsizetype(1));
        else
            QCOMPARE(document.song().lines.size(), qsizetype(lines));
        QCOMPARE(!text.problems().isEmpty(), problem);
        // Undo in the cards and typing in the text by turns: each undo
        // gives back the song before it.
        document.undo();
        QCOMPARE(document.text(), before);
        text.edit(text.text() + QStringLiteral("one more\n"));
        document.undo(); // the typing, applied first, is the step undone
        QCOMPARE(document.text(), before);
        document.addLine(QStringLiteral("from the cards"));
        QVERIFY(text.text().contains(QStringLiteral("from the cards")));
    }

    // The unsaved mark follows the history: undo back to the state last
    // saved (or opened) is no unsaved change, redo away from it is one.
    void unsavedMarkFollowsTheHistory()
    {
        SongDocument document;
        QVERIFY(!document.hasUnsavedChanges());
        document.addLine(QStringLiteral("one"));
        QVERIFY(document.hasUnsavedChanges());
        document.undo();
        QVERIFY(!document.hasUnsavedChanges());
        document.redo();
        document.setUnsaved(false); // saved here
        document.addLine(QStringLiteral("two"));
        document.undo();
        QVERIFY(!document.hasUnsavedChanges());
        document.undo();
        QVERIFY(document.hasUnsavedChanges());
        // A song opened anew starts from what it opened.
        Song opened;
        opened.lines.append(LyricLine(QStringLiteral("x")));
        document.replace(opened, false);
        document.addLine(QStringLiteral("y"));
        document.undo();
        QVERIFY(!document.hasUnsavedChanges());
    }

    // The current line's chords from the keyboard: stepped through, moved a
    // character at a time, renamed and removed, each one undo step.
    void chordsFromTheKeyboard()
    {
        SongDocument document;
        Song song;
        song.lines.append(LyricLine(QStringLiteral("abcdef"), {{"C", 0}, {"G", 3}, {"Am", 6}}));
        document.replace(song, false);
        ChordKeyboard keys(document);
        QCOMPARE(keys.chosen(0), -1);
        QCOMPARE(keys.step(0, -1), 2); // from none, back to the last
        QCOMPARE(keys.step(0, 1), 2);  // and no further
        QCOMPARE(keys.step(0, -1), 1);
        QCOMPARE(keys.chosen(1), -1); // another line has none
        QVERIFY(keys.moveChosen(0, 1));
        QCOMPARE(document.song().lines[0].chords[1].charIndex, qint64(4));
        QCOMPARE(document.history().undoCount(), 1);
        QVERIFY(document.setChordSymbol(0, keys.chosen(0), QStringLiteral(" D7 ")));
        QCOMPARE(document.song().lines[0].chords[1].symbol, QString("D7"));
        QVERIFY(!document.setChordSymbol(0, 1, QStringLiteral("  ")));
        QVERIFY(!document.setChordSymbol(0, 1, QString(33, u'A')));
        QVERIFY(keys.removeChosen(0));
        QCOMPARE(document.song().lines[0].chords, (QList<Chord>{{"C", 0}, {"Am", 6}}));
        QCOMPARE(keys.chosen(0), 1); // the one after it
        QCOMPARE(document.history().undoCount(), 3);
        // Past the end of the text no further, and no step for nothing.
        QVERIFY(keys.moveChosen(0, 1));
        QCOMPARE(document.song().lines[0].chords[1].charIndex, qint64(6));
        QCOMPARE(document.history().undoCount(), 3);
        document.undo();
        QCOMPARE(document.song().lines[0].chords[1].symbol, QString("D7"));
    }

    void init() { m_doc = std::make_unique<SongDocument>(); }

    void anEditTakesTheOneRoad()
    {
        const QByteArray before = doc().text();
        QSignalSpy inserted(&doc(), &SongDocument::linesInserted);
        QSignalSpy edited(&doc(), &SongDocument::edited);
        QVERIFY(doc().addLine(QStringLiteral("  Hello  ")));
        QCOMPARE(doc().song().lines, QList<LyricLine>{LyricLine(QStringLiteral("Hello"))});
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted[0], (QVariantList{0, 1}));
        QCOMPARE(edited.count(), 1);
        // Snapshot of the song before the change, then the unsaved mark.
        QCOMPARE(doc().history().undoCount(), 1);
        QVERIFY(doc().hasUnsavedChanges());
        doc().undo();
        QCOMPARE(doc().text(), before);
        QCOMPARE(edited.count(), 2);

        // Blank input records nothing.
        doc().setUnsaved(false);
        QVERIFY(!doc().addLine(QStringLiteral(" \u3000\ufeff ")));
        QVERIFY(doc().song().lines.isEmpty());
        QVERIFY(!doc().hasUnsavedChanges());
        QCOMPARE(edited.count(), 2);
    }

    // The text serves the undo snapshot, the autosave and Save: it must be
    // the song's own after every kind of change, and after undo and redo.
    void theTextFollowsEveryChange_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("add") << Edit([](SongDocument &d) { d.addLine(QStringLiteral("new")); });
        QTest::newRow("remove") << Edit([](SongDocument &d) { d.removeLine(0); });
        QTest::newRow("move") << Edit([](SongDocument &d) { d.moveLine(0, 2); });
        QTest::newRow("lyrics") << Edit([](SongDocument &d) { d.setLineLyrics(1, "b2"); });
        QTest::newRow("column break") << Edit([](SongDocument &d) { d.toggleColumnBreak(0); });
        QTest::newRow("title") << Edit([](SongDocument &d) { d.setTitle(QStringLiteral("T")); });
        QTest::newRow("composer") << Edit([](SongDocument &d) { d.setComposer("Bob"); });
        QTest::newRow("drop") << Edit([](SongDocument &d) { d.dropChord(0, 0, "Am"); });
        QTest::newRow("remove chord") << Edit([](SongDocument &d) { d.removeChord(1, 0); });
        QTest::newRow("chip move") << Edit([](SongDocument &d) {
            d.beginChordMove();
            d.moveChord(1, 0, 1);
            d.endChordMove();
        });
        QTest::newRow("transpose") << Edit([](SongDocument &d) { d.transpose(3); });
        QTest::newRow("key") << Edit(
            [](SongDocument &d) { d.setKey(MusicalKey::fromName(u"Bb")); });
        QTest::newRow("capo") << Edit([](SongDocument &d) { d.setCapo(3); });
        QTest::newRow("randomize") << Edit([](SongDocument &d) { d.randomizeChords(); });
        QTest::newRow("font slider") << Edit([](SongDocument &d) {
            d.moveLyricsFontSize(19);
            d.finishLayoutMove();
        });
        QTest::newRow("gap slider") << Edit([](SongDocument &d) { d.moveLineSpacing(3); });
        QTest::newRow("margins") << Edit([](SongDocument &d) { d.setMarginPreset(0); });
        QTest::newRow("columns") << Edit([](SongDocument &d) { d.setTwoColumns(true); });
    }
    void theTextFollowsEveryChange()
    {
        QFETCH(Edit, edit);
        Song song = songOf({"a", "b", "c"});
        song.lines[1].chords = {{"C", 0}};
        open(song);
        (void)doc().text(); // made before the change, so a stale one would show
        edit(doc());
        QCOMPARE(doc().text(), songToJsonText(doc().song()));
        doc().undo();
        QCOMPARE(doc().text(), songToJsonText(doc().song()));
        doc().redo();
        QCOMPARE(doc().text(), songToJsonText(doc().song()));
    }

    void moveLine_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::newRow("0 to drop position 3") << 0 << 3 << "bcad";
        QTest::newRow("3 to 0") << 3 << 0 << "dabc";
        QTest::newRow("1 to the end") << 1 << 4 << "acdb";
        QTest::newRow("onto itself") << 2 << 2 << "abcd";
    }
    void moveLine()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        open(songOf({"a", "b", "c", "d"}));
        const LineId moved = doc().song().lines[from].id();
        doc().moveLine(from, to);
        QCOMPARE(lyricsOf(doc().song()), order);
        QCOMPARE(doc().song().lines[order.indexOf(QChar(u'a' + from))].id(), moved);
        QVERIFY(doc().canUndo());
    }

    void headerCommitsTrimAndEndEditing()
    {
        HeaderEditing header(doc());
        QSignalSpy changed(&header, &HeaderEditing::changed);
        header.begin(HeaderField::Title);
        QVERIFY(header.isEditing(HeaderField::Title));
        QVERIFY(!header.isEditing(HeaderField::Composer));
        header.commit(HeaderField::Title, QStringLiteral("  My Song \u3000"));
        QCOMPARE(doc().song().title, QString("My Song"));
        QVERIFY(!header.isEditing(HeaderField::Title));
        header.begin(HeaderField::Composer);
        header.commit(HeaderField::Composer, QStringLiteral(" Bob "));
        header.commit(HeaderField::Lyricist, QStringLiteral("Ann"));
        QCOMPARE(doc().song().composer, QString("Bob"));
        QCOMPARE(doc().song().lyricist, QString("Ann"));
        QCOMPARE(doc().history().undoCount(), 3);
        // Escape leaves that field and stores nothing; another field's edit
        // goes on.
        header.begin(HeaderField::Lyricist);
        header.begin(HeaderField::Title);
        header.cancel(HeaderField::Lyricist);
        QVERIFY(!header.isEditing(HeaderField::Lyricist));
        QVERIFY(header.isEditing(HeaderField::Title));
        header.cancel(HeaderField::Title);
        QCOMPARE(doc().history().undoCount(), 3);
        QCOMPARE(changed.count(), 9);
    }

    void historyKeepsFiftyAndSkipsEqualSnapshots()
    {
        for (int i = 0; i < 51; ++i)
            doc().addLine(QStringLiteral("line %1").arg(i));
        QCOMPARE(doc().history().undoCount(), 50);
        for (int i = 0; i < 50; ++i)
            doc().undo();
        QVERIFY(!doc().canUndo());
        // The first edit's snapshot (the empty song) was dropped.
        QCOMPARE(doc().song().lines.size(), 1);
        QCOMPARE(doc().history().redoCount(), 50);

        // Committing an unchanged title twice: the second snapshot equals the
        // newest one and is not recorded; the redo side stays.
        doc().redo();
        doc().undo();
        doc().setTitle(QString());
        QCOMPARE(doc().history().redoCount(), 0);
        const qsizetype entries = doc().history().undoCount();
        doc().setTitle(QString());
        QCOMPARE(doc().history().undoCount(), entries);
    }

    void undoRedoUndoLandsOnTheSameText()
    {
        doc().addLine(QStringLiteral("one"));
        doc().addLine(QStringLiteral("two"));
        doc().undo();
        const QByteArray afterFirstUndo = doc().text();
        doc().redo();
        QCOMPARE(doc().song().lines.size(), 2);
        doc().undo();
        QCOMPARE(doc().text(), afterFirstUndo);
        // A new edit empties the redo side.
        doc().addLine(QStringLiteral("three"));
        QVERIFY(!doc().canRedo());
    }

    // Layout changes are undo steps like any edit, a slider's drag one step;
    // undo brings back the header and the layout in the order they changed.
    void undoRestoresHeaderAndLayout()
    {
        doc().setTitle(QStringLiteral("Before"));
        doc().setTitle(QStringLiteral("After"));
        doc().setMarginPreset(2);
        doc().moveLyricsFontSize(16);
        doc().moveLyricsFontSize(17);
        doc().moveLyricsFontSize(18);
        doc().finishLayoutMove();
        QSignalSpy replaced(&doc(), &SongDocument::songReplaced);
        QSignalSpy layout(&doc(), &SongDocument::layoutValuesChanged);
        doc().undo(); // the whole drag
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(layout.count(), 1);
        QCOMPARE(doc().song().layout.lyricsFontSize, 14.0);
        QCOMPARE(doc().song().layout.marginPreset, qint64(2));
        doc().undo(); // the margin
        QCOMPARE(doc().song().layout.marginPreset, qint64(1));
        QCOMPARE(doc().song().title, QString("After"));
        doc().undo();
        QCOMPARE(doc().song().title, QString("Before"));
        QVERIFY(doc().hasUnsavedChanges());
        QCOMPARE(doc().text(), songToJsonText(doc().song()));
        doc().redo();
        doc().redo();
        doc().redo();
        QCOMPARE(doc().song().layout.lyricsFontSize, 18.0);
    }

    // Huge songs keep fewer undo steps, never gigabytes of snapshots.
    void historyIsBoundedInBytes()
    {
        SongHistory history;
        const QByteArray big(SongHistory::maxBytes / 3, 'x');
        for (int i = 0; i < 10; ++i)
            history.record({Song(), big + QByteArray::number(i)});
        QCOMPARE(history.undoCount(), 2);
        QCOMPARE(history.undo({Song(), "now"})->text, big + "9");
        QVERIFY(history.redo({Song(), "older"}).has_value());
        // The newest always stays.
        history.record({Song(), QByteArray(SongHistory::maxBytes + 1, 'y')});
        QCOMPARE(history.undoCount(), 1);
    }

    void layoutValuesAreBroughtIntoRange()
    {
        Song song = songOf({"la"});
        song.layout = SongLayout{1e300, -1e9, -7, true};
        open(song);
        QCOMPARE(doc().layout(),
                 (SongLayout{SongLayout::maxFontSize, SongLayout::minLineSpacing, 0, true}));
        QCOMPARE(
            PdfLayoutSettings::fromLayout(song.layout),
            (PdfLayoutSettings{SongLayout::maxFontSize, SongLayout::minLineSpacing, 24, true}));
        song.layout.lyricsFontSize = qQNaN();
        song.layout.marginPreset = 9;
        QCOMPARE(song.layout.inRange().lyricsFontSize, SongLayout::defaultLyricsFontSize);
        QCOMPARE(song.layout.inRange().marginPreset, qint64(2));
        // The switches and choices pass through as they are.
        song.layout.repeatChoruses = song.layout.pageBreakColumns = song.layout.leftHanded = true;
        song.layout.diagrams = DiagramPlacement::Right;
        const SongLayout kept = song.layout.inRange();
        QVERIFY(kept.repeatChoruses && kept.pageBreakColumns && kept.leftHanded);
        QCOMPARE(kept.diagrams, DiagramPlacement::Right);
        // The file's own values stay in the song until the user changes them.
        QCOMPARE(doc().song().layout.lyricsFontSize, 1e300);
    }

    void layoutEditsMarkTheSongOnRelease()
    {
        QSignalSpy moved(&doc(), &SongDocument::layoutMoved);
        QSignalSpy edited(&doc(), &SongDocument::edited);
        doc().moveLyricsFontSize(16);
        QCOMPARE(doc().layout().lyricsFontSize, 16.0);
        QCOMPARE(moved.count(), 1);
        // While the slider moves the song is not marked; the release is the edit.
        QVERIFY(!doc().hasUnsavedChanges());
        QCOMPARE(edited.count(), 0);
        doc().finishLayoutMove();
        QVERIFY(doc().hasUnsavedChanges());
        QCOMPARE(edited.count(), 1);
        doc().setTwoColumns(true);
        QVERIFY(doc().song().layout.twoColumns);
        QCOMPARE(edited.count(), 2);
        QCOMPARE(doc().history().undoCount(), 2);
    }

    // Comments and chorus recalls typed as ChordPro writes them.
    void typedDirectivesMakeTheirLines_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("lyrics");
        QTest::newRow("comment") << "{c: softly}" << int(LineType::Comment) << "softly";
        QTest::newRow("italic") << "{ci: softly}" << int(LineType::ItalicComment) << "softly";
        QTest::newRow("boxed") << " {cb: twice} " << int(LineType::BoxedComment) << "twice";
        QTest::newRow("recall") << "{chorus}" << int(LineType::ChorusRecall) << "";
        QTest::newRow("recall with a label")
            << "{chorus: Refrain}" << int(LineType::ChorusRecall) << "Refrain";
        QTest::newRow("braces of a lyric")
            << "{a lyric in braces}" << int(LineType::Lyric) << "{a lyric in braces}";
    }
    void typedDirectivesMakeTheirLines()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, lyrics);
        QVERIFY(doc().addLine(typed));
        QCOMPARE(int(doc().song().lines.last().type), type);
        QCOMPARE(doc().song().lines.last().lyrics, lyrics);
    }

    // Inserted lines (pasted, duplicated) are lines of their own with their
    // chords, and several lines go in or out in one undo step.
    void insertAndRemoveSeveralLines()
    {
        open(songOf({"a", "b", "c"}));
        doc().dropChord(1, 0, QStringLiteral("G"));
        const QList<LyricLine> copies{doc().song().lines[0], doc().song().lines[1]};
        QSignalSpy inserted(&doc(), &SongDocument::linesInserted);
        doc().insertLines(3, copies);
        QCOMPARE(lyricsOf(doc().song()), QString("abcab"));
        QCOMPARE(doc().song().lines[4].chords, doc().song().lines[1].chords);
        QVERIFY(doc().song().lines[4].id() != doc().song().lines[1].id());
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted[0], (QVariantList{3, 2}));
        doc().insertLines(99, copies); // past the end: at the end
        QCOMPARE(lyricsOf(doc().song()), QString("abcabab"));

        const int steps = doc().history().undoCount();
        QSignalSpy removed(&doc(), &SongDocument::lineRemoved);
        doc().removeLines({5, 0, 3, 3, 99, -1});
        QCOMPARE(lyricsOf(doc().song()), QString("bcbb"));
        // From the last, so each index named the line it was given for.
        QCOMPARE(removed.count(), 3);
        QCOMPARE(removed[0][0].toInt(), 5);
        QCOMPARE(removed[2][0].toInt(), 0);
        QCOMPARE(doc().history().undoCount(), steps + 1);
        doc().undo();
        QCOMPARE(lyricsOf(doc().song()), QString("abcabab"));
        doc().removeLines({-1, 7}); // nothing in range: no step
        QCOMPARE(doc().history().undoCount(), steps);
    }

    void lineTextAndColumnBreak()
    {
        open(songOf({"abc"}));
        QVERIFY(!doc().setLineLyrics(0, QStringLiteral("  \u3000")));
        QVERIFY(!doc().canUndo());
        QVERIFY(doc().setLineLyrics(0, QStringLiteral("  new text ")));
        QCOMPARE(doc().song().lines[0].lyrics, QString("new text"));
        // Chords follow their characters, and one undo step brings back
        // both the text and where the chords stood.
        doc().setLineLyrics(0, QStringLiteral("the day"));
        doc().dropChord(0, 4, QStringLiteral("G"));
        QVERIFY(doc().setLineLyrics(0, QStringLiteral("Oh the day")));
        QCOMPARE(doc().song().lines[0].chords[0].charIndex, 7);
        doc().undo();
        QCOMPARE(doc().song().lines[0].lyrics, QString("the day"));
        QCOMPARE(doc().song().lines[0].chords[0].charIndex, 4);
        // A chord typed inline in the field joins the line's own.
        QVERIFY(doc().setLineLyrics(0, QStringLiteral("[Em]the day")));
        QCOMPARE(doc().song().lines[0].lyrics, QString("the day"));
        QCOMPARE(doc().song().lines[0].chords,
                 (QList<Chord>{{QStringLiteral("G"), 4}, {QStringLiteral("Em"), 0}}));
        doc().undo();
        doc().undo();
        doc().undo();
        doc().toggleColumnBreak(0);
        doc().toggleColumnBreak(0);
        QVERIFY(!doc().song().lines[0].isColumnBreak);
        QCOMPARE(doc().history().undoCount(), 3);
        // Out of range: nothing recorded.
        doc().removeLine(5);
        doc().toggleColumnBreak(-1);
        doc().moveLine(0, 7);
        QCOMPARE(doc().history().undoCount(), 3);
    }

    void chordSymbolsInOrderOfFirstAppearance()
    {
        Song song;
        song.lines.append(LyricLine(QStringLiteral("x"), {{"G", 0}, {"C", 1}, {"G", 2}}));
        song.lines.append(LyricLine(QStringLiteral("y"), {{"D", 0}, {"G", 1}}));
        open(song);
        QCOMPARE(doc().chordSymbols(), (QStringList{"G", "C", "D"}));
    }

    void dropsReplaceOrAppendAndKeepOrder()
    {
        open(songOf({"hello world"}));
        doc().dropChord(0, 6, QStringLiteral("G"));
        doc().dropChord(0, 0, QStringLiteral("C"));
        doc().dropChord(0, 11, QStringLiteral("D"));
        const QList<Chord> expected{{"C", 0}, {"G", 6}, {"D", 11}};
        QCOMPARE(doc().song().lines[0].chords, expected);
        doc().dropChord(0, 6, QStringLiteral("Em"));
        QCOMPARE(doc().song().lines[0].chords.size(), 3);
        QCOMPARE(doc().song().lines[0].chords[1].symbol, QString("Em"));
        doc().undo();
        QCOMPARE(doc().song().lines[0].chords[1].symbol, QString("G"));
        QCOMPARE(doc().history().undoCount(), 3);
    }

    void movingAChipIsOneUndoStep()
    {
        Song song = songOf({"abcdef"});
        song.lines[0].chords = {{"C", 0}, {"G", 3}};
        open(song);
        doc().beginChordMove();
        int position = doc().moveChord(0, 0, 1);
        position = doc().moveChord(0, position, 4); // past the G
        QCOMPARE(position, 1);
        position = doc().moveChord(0, position, 6); // index = length
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"G", 3}, {"C", 6}}));
        QVERIFY(!doc().hasUnsavedChanges());
        doc().endChordMove();
        QVERIFY(doc().hasUnsavedChanges());
        QCOMPARE(doc().history().undoCount(), 1);
        // Onto another chord's index: both stay.
        doc().beginChordMove();
        doc().moveChord(0, 1, 3);
        doc().endChordMove();
        QCOMPARE(doc().song().lines[0].chords.size(), 2);
        doc().undo();
        doc().undo();
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"C", 0}, {"G", 3}}));
    }

    void removeChordByListPosition()
    {
        Song song = songOf({"abc"});
        song.lines[0].chords = {{"C", 0}, {"G", 2}};
        open(song);
        doc().removeChord(0, 1);
        QCOMPARE(doc().song().lines[0].chords, (QList<Chord>{{"C", 0}}));
        doc().removeChord(0, 5); // nothing there: nothing recorded
        QCOMPARE(doc().history().undoCount(), 1);
    }

    // Key and capo are song values, one undo step each; showing the capo
    // shapes is a way of looking: the chips and the palette show shapes, a
    // dropped shape is kept as the chord it sounds, nothing else changes.
    void keyCapoAndShapes()
    {
        Song song = songOf({"abc"});
        song.lines[0].chords = {{"Bb", 0}, {"Gm/D", 2}};
        open(song);
        QSignalSpy keyAndCapo(&doc(), &SongDocument::keyAndCapoChanged);
        QSignalSpy chords(&doc(), &SongDocument::chordsChanged);
        doc().setKey(MusicalKey::fromName(u"Bb"));
        doc().setCapo(3);
        doc().setCapo(3); // the same fret: nothing
        QCOMPARE(doc().history().undoCount(), 2);
        QCOMPARE(keyAndCapo.count(), 2);

        // Under a capo the letters are the shapes played; Sounding shows the
        // chords as they sound.
        QVERIFY(doc().showsCapoShapes());
        const QByteArray before = doc().text();
        doc().setChordView(ChordView::Sounding);
        QVERIFY(!doc().showsCapoShapes());
        QCOMPARE(doc().shownChord(QStringLiteral("Bb")), QString("Bb"));
        const qsizetype chordSignals = chords.count();
        doc().setChordView(ChordView::Letters);
        QVERIFY(doc().showsCapoShapes());
        QCOMPARE(doc().text(), before); // not an edit
        QCOMPARE(doc().history().undoCount(), 2);
        QCOMPARE(chords.count(), chordSignals + 1);
        QCOMPARE(doc().shownChord(QStringLiteral("Bb")), QString("G"));
        QCOMPARE(doc().chordSymbols(), QStringList({"G", "Em/B"}));
        doc().dropChord(0, 1, QStringLiteral("D7"));
        QCOMPARE(doc().song().lines[0].chords[1].symbol, QString("F7"));

        doc().undo(); // the drop
        doc().undo(); // the capo: no shapes without a capo
        QCOMPARE(doc().song().capo, 0);
        QVERIFY(!doc().showsCapoShapes());
        QCOMPARE(doc().chordView(), ChordView::Letters);
        QCOMPARE(doc().shownChord(QStringLiteral("Bb")), QString("Bb"));
        doc().undo();
        QVERIFY(!doc().song().key);
        QCOMPARE(doc().text(), songToJsonText(song));
    }

    // Changing the notation rewrites every name, the chosen fingerings'
    // too, as one step; choosing a fingering replaces the chord's last.
    void notationAndFingerings()
    {
        Song song = songOf({"abc"});
        song.lines[0].chords = {{"Bm", 0}, {"F#", 1}, {"Bb", 2}};
        open(song);
        doc().chooseFingering({"Bm", {-1, 2, 4, 4, 3, 2}, {}});
        doc().chooseFingering({"Bm", {7, 9, 9, 7, 7, 7}, {1, 3, 4, 1, 1, 1}});
        doc().chooseFingering({"Bm", {4, 2, 2, 2}, {}}); // a ukulele's: kept beside
        QCOMPARE(doc().song().fingerings.size(), 2);
        QCOMPARE(doc().song().fingerings[0].frets, (QList<int>{7, 9, 9, 7, 7, 7}));
        const int steps = doc().history().undoCount();
        doc().chooseFingering(doc().song().fingerings[1]); // the same again: nothing
        QCOMPARE(doc().history().undoCount(), steps);

        doc().setNotation(ChordNotation::German);
        QCOMPARE(doc().history().undoCount(), steps + 1);
        QCOMPARE(doc().song().lines[0].chords[0].symbol, QString("Hm"));
        QCOMPARE(doc().song().lines[0].chords[1].symbol, QString("Fis"));
        QCOMPARE(doc().song().lines[0].chords[2].symbol, QString("B"));
        QCOMPARE(doc().song().fingerings[0].chord, QString("Hm"));
        doc().setNotation(ChordNotation::Solfege);
        QCOMPARE(doc().song().lines[0].chords[0].symbol, QString("Sim"));
        QCOMPARE(doc().song().lines[0].chords[2].symbol, QString("Sib"));
        doc().undo();
        doc().undo();
        QCOMPARE(doc().song().lines[0].chords[0].symbol, QString("Bm"));
        QCOMPARE(doc().song().notation, ChordNotation::English);
    }

    void transposeAndRandomize()
    {
        open(songOf({"no chords"}));
        doc().transpose(1);
        doc().randomizeChords();
        QVERIFY(!doc().canUndo() && !doc().hasUnsavedChanges());

        Song song = songOf({"abc", "def"});
        song.lines[0].chords = {{"C", 0}, {"F#m7/C#", 2}};
        song.lines[1].chords = {{"Bb", 1}};
        open(song);
        QSignalSpy chords(&doc(), &SongDocument::chordsChanged);
        doc().transpose(1);
        doc().transpose(1);
        QCOMPARE(doc().song().lines[0].chords[1].symbol, QString("Abm7/Eb"));
        QCOMPARE(doc().history().undoCount(), 2);
        doc().undo();
        QCOMPARE(doc().song().lines[0].chords[1].symbol, QString("Gm7/D"));

        const QByteArray before = doc().text();
        doc().randomizeChords();
        QCOMPARE(chords.count(), 3);
        QCOMPARE(doc().song().lines[0].chords.size(), 2);
        QCOMPARE(doc().song().lines[0].chords[1].charIndex, qint64(2));
        QCOMPARE(doc().song().lines[1].chords[0].charIndex, qint64(1));
        doc().undo();
        QCOMPARE(doc().text(), before);
    }
};

QTEST_GUILESS_MAIN(TestSongDocument)
#include "tst_song_document.moc"
