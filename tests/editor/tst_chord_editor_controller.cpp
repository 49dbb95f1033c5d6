#include "chord_builder_state.h"
#include "chord_editor_controller.h"
#include "fake_platform.h"
#include "format/song_json_text.h"
#include "io/file_access.h"
#include "platform/settings_preferences_store.h"
#include "platform/thread_pool_sheet_builder.h"
#include "small_disk.h"
#include "song_history.h"
#include "undo_shortcut_filter.h"

#include <QKeyEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace plimsy;
using namespace plimsy::testing;

namespace {

Song songOf(std::initializer_list<const char *> lines)
{
    Song song;
    for (const char *text : lines)
        song.lines.append(LyricLine(QString::fromUtf8(text)));
    return song;
}

} // namespace

class TestChordEditorController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakePlatform> m_fakes;
    std::unique_ptr<ChordEditorController> m_editor;
    std::unique_ptr<QTemporaryDir> m_dir;

    FakeTimer &debounce() const { return *m_fakes->timers.created[0]; }
    FakeTimer &firstPreview() const { return *m_fakes->timers.created[1]; }
    QString autosaved() const
    {
        return m_fakes->preferences.values.value(ChordEditorController::autosaveKey).toString();
    }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QVERIFY(writeFileAtomically(path(name), bytes).isEmpty());
    }
    // Puts `song` in the editor as if opened from a file.
    void open(const Song &song)
    {
        writeFile(QStringLiteral("fixture.plx"), songToJsonText(song));
        QVERIFY(m_editor->openPath(path(QStringLiteral("fixture.plx"))));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_fakes = std::make_unique<FakePlatform>();
        m_editor = std::make_unique<ChordEditorController>(m_fakes->platform());
    }

    void startsEmptyWithTheFirstPreviewPending()
    {
        QCOMPARE(m_editor->song(), Song());
        QVERIFY(!m_editor->hasUnsavedChanges());
        QVERIFY(!m_editor->canUndo() && !m_editor->canRedo());
        QCOMPARE(firstPreview().interval, 800);
        QVERIFY(firstPreview().active);
        firstPreview().fire();
        // An empty song builds nothing.
        QVERIFY(m_fakes->sheetBuilder.jobs.isEmpty());
        QVERIFY(!m_editor->preview().sheet());
    }

    void anEditTakesTheOneRoad()
    {
        const QByteArray before = songToJsonText(m_editor->song());
        QSignalSpy inserted(m_editor.get(), &ChordEditorController::linesInserted);
        QSignalSpy focus(m_editor.get(), &ChordEditorController::inputFocusRequested);
        QVERIFY(m_editor->addLine(QStringLiteral("  Hello  ")));
        QCOMPARE(m_editor->song().lines.size(), 1);
        QCOMPARE(m_editor->song().lines[0], LyricLine(QStringLiteral("Hello")));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(focus.count(), 1);
        // Snapshot of the song before the change, then the modified step.
        QVERIFY(m_editor->canUndo());
        QCOMPARE(m_editor->history().undoCount(), 1);
        QVERIFY(m_editor->hasUnsavedChanges());
        QCOMPARE(autosaved(), QString::fromUtf8(songToJsonText(m_editor->song())));
        QCOMPARE(debounce().interval, 300);
        QCOMPARE(debounce().starts, 1);
        m_editor->undo();
        QCOMPARE(songToJsonText(m_editor->song()), before);
    }

    void burstOfEditsRestartsOneDebounce()
    {
        for (int i = 0; i < 5; ++i)
            m_editor->addLine(QStringLiteral("line %1").arg(i));
        QCOMPARE(debounce().starts, 5);
        debounce().fire();
        QCOMPARE(m_fakes->sheetBuilder.jobs.size(), 1);
        QCOMPARE(m_fakes->sheetBuilder.jobs[0].song.lines.size(), 5);
    }

    void blankInputAddsNothing()
    {
        QVERIFY(!m_editor->addLine(QStringLiteral(" \u3000\ufeff ")));
        QVERIFY(m_editor->song().lines.isEmpty());
        QVERIFY(!m_editor->canUndo());
        QVERIFY(!m_editor->hasUnsavedChanges());
        QCOMPARE(debounce().starts, 0);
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
        const LineId moved = m_editor->song().lines[from].id();
        m_editor->moveLine(from, to);
        QString actual;
        for (const LyricLine &line : m_editor->song().lines)
            actual += line.lyrics;
        QCOMPARE(actual, order);
        QCOMPARE(m_editor->song().lines[order.indexOf(QChar(u'a' + from))].id(), moved);
        QVERIFY(m_editor->canUndo());
    }

    void headerCommitsTrimAndEndEditing()
    {
        m_editor->beginEditingTitle();
        QVERIFY(m_editor->editingTitle());
        m_editor->commitTitle(QStringLiteral("  My Song \u3000"));
        QCOMPARE(m_editor->song().title, QString("My Song"));
        QVERIFY(!m_editor->editingTitle());
        m_editor->beginEditingComposer();
        m_editor->commitComposer(QStringLiteral(" Bob "));
        m_editor->commitLyricist(QStringLiteral("Ann"));
        QCOMPARE(m_editor->song().composer, QString("Bob"));
        QCOMPARE(m_editor->song().lyricist, QString("Ann"));
        QCOMPARE(m_editor->history().undoCount(), 3);
    }

    void historyKeepsFiftyAndSkipsEqualSnapshots()
    {
        for (int i = 0; i < 51; ++i)
            m_editor->addLine(QStringLiteral("line %1").arg(i));
        QCOMPARE(m_editor->history().undoCount(), 50);
        for (int i = 0; i < 50; ++i)
            m_editor->undo();
        QVERIFY(!m_editor->canUndo());
        // The first edit's snapshot (the empty song) was dropped.
        QCOMPARE(m_editor->song().lines.size(), 1);
        QCOMPARE(m_editor->history().redoCount(), 50);

        // Committing an unchanged title twice: the second snapshot equals the
        // newest one and is not recorded; the redo side stays.
        m_editor->redo();
        m_editor->undo();
        m_editor->commitTitle(QString());
        QCOMPARE(m_editor->history().redoCount(), 0);
        const qsizetype entries = m_editor->history().undoCount();
        m_editor->commitTitle(QString());
        QCOMPARE(m_editor->history().undoCount(), entries);
    }

    void undoRedoUndoLandsOnTheSameText()
    {
        m_editor->addLine(QStringLiteral("one"));
        m_editor->addLine(QStringLiteral("two"));
        m_editor->undo();
        const QByteArray afterFirstUndo = songToJsonText(m_editor->song());
        m_editor->redo();
        QCOMPARE(m_editor->song().lines.size(), 2);
        m_editor->undo();
        QCOMPARE(songToJsonText(m_editor->song()), afterFirstUndo);
        // A new edit empties the redo side.
        m_editor->addLine(QStringLiteral("three"));
        QVERIFY(!m_editor->canRedo());
    }

    void undoRestoresHeaderAndKeepsTheLayoutInForce()
    {
        m_editor->commitTitle(QStringLiteral("Before"));
        m_editor->commitTitle(QStringLiteral("After"));
        m_editor->setMarginPreset(2);
        m_editor->setLyricsFontSize(18);
        QSignalSpy replaced(m_editor.get(), &ChordEditorController::songReplaced);
        m_editor->undo();
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(m_editor->song().title, QString("Before"));
        // Layout changes are not undone, and the song agrees with the panel.
        QCOMPARE(m_editor->song().marginPreset, qint64(2));
        QCOMPARE(m_editor->song().lyricsFontSize, 18.0);
        QCOMPARE(m_editor->marginPreset(), 2);
        QVERIFY(m_editor->hasUnsavedChanges());
        QCOMPARE(autosaved(), QString::fromUtf8(songToJsonText(m_editor->song())));
    }

    // The autosave carries whether it holds work in no file; the next run
    // offers it back, and keeps it untouched until the user answers.
    void recovery_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("Restore") << true;
        QTest::newRow("Discard") << false;
    }
    void recovery()
    {
        QFETCH(bool, restore);
        const QString file = path(QStringLiteral("recovered.plx"));
        QVERIFY(writeFileAtomically(file, songToJsonText(songOf({"saved"}))).isEmpty());
        QVERIFY(m_editor->openPath(file));
        m_editor->addLine(QStringLiteral("typed before the crash"));
        const QString lost = autosaved();
        QCOMPARE(m_fakes->preferences.textValue(ChordEditorController::autosaveUnsavedKey),
                 std::optional<QString>("true"));
        m_editor.reset(); // the crash: no close

        m_editor = std::make_unique<ChordEditorController>(m_fakes->platform());
        QVERIFY(m_editor->hasRecoverableSong());
        // Nothing overwrites the work before the answer (a song given on
        // the command line, say).
        QVERIFY(m_editor->openPath(file));
        QCOMPARE(autosaved(), lost);
        m_fakes->prompts.answers = {restore};
        QCOMPARE(m_editor->offerRecovery(), restore);
        QCOMPARE(m_fakes->prompts.questions.size(), 1);
        QCOMPARE(m_fakes->prompts.questions[0].body,
                 QString("Restore the song you were working on?"));
        QCOMPARE(m_fakes->prompts.questions[0].confirmLabel, QString("Restore"));
        QCOMPARE(m_fakes->prompts.questions[0].cancelLabel, QString("Discard"));
        QVERIFY(!m_editor->hasRecoverableSong());
        if (restore) {
            QCOMPARE(m_editor->song().lines.size(), 2);
            QCOMPARE(m_editor->song().lines[1].lyrics, QString("typed before the crash"));
            QVERIFY(m_editor->hasUnsavedChanges());
            QCOMPARE(m_editor->currentFilePath(), std::optional<QString>(file));
        } else {
            QCOMPARE(m_editor->song().lines.size(), 1); // the file as opened
            QCOMPARE(m_fakes->preferences.textValue(ChordEditorController::autosaveUnsavedKey),
                     std::optional<QString>("false"));
        }

        // A clean close leaves nothing to offer.
        m_fakes->prompts.answers = {true}; // discard, when asked
        QVERIFY(m_editor->confirmClose());
        m_editor = std::make_unique<ChordEditorController>(m_fakes->platform());
        QVERIFY(!m_editor->hasRecoverableSong());
        QVERIFY(!m_editor->offerRecovery());
    }

    void layoutValuesFromAFileAreBroughtIntoRange()
    {
        Song song = songOf({"la"});
        song.lyricsFontSize = 1e300;
        song.lineSpacing = -1e9;
        song.marginPreset = -7;
        const QString file = path(QStringLiteral("range.plx"));
        QVERIFY(writeFileAtomically(file, songToJsonText(song)).isEmpty());
        QVERIFY(m_editor->openPath(file));
        QCOMPARE(m_editor->lyricsFontSize(), PdfLayoutSettings::maxFontSize);
        QCOMPARE(m_editor->lineSpacing(), PdfLayoutSettings::minLineSpacing);
        QCOMPARE(m_editor->marginPreset(), 0);
        QCOMPARE(m_editor->pdfSettings(), PdfLayoutSettings::fromValues(1e300, -1e9, -7, false));
        // The file's own values stay in the song until the user changes them.
        QCOMPARE(m_editor->song().lyricsFontSize, 1e300);
    }

    // Huge songs keep fewer undo steps, never gigabytes of snapshots.
    void historyIsBoundedInBytes()
    {
        SongHistory history;
        const QByteArray big(SongHistory::maxBytes / 3, 'x');
        for (int i = 0; i < 10; ++i)
            history.record(big + QByteArray::number(i));
        QCOMPARE(history.undoCount(), 2);
        QCOMPARE(*history.undo("now"), big + "9");
        QVERIFY(history.redo("older").has_value());
        history.record(QByteArray(SongHistory::maxBytes + 1, 'y')); // the newest always stays
        QCOMPARE(history.undoCount(), 1);
    }

    void layoutEditsAreNotInTheHistory()
    {
        m_editor->setLyricsFontSize(16);
        QCOMPARE(m_editor->lyricsFontSize(), 16.0);
        QCOMPARE(m_editor->song().lyricsFontSize, 16.0);
        QCOMPARE(debounce().starts, 1);
        QVERIFY(!m_editor->hasUnsavedChanges());
        QCOMPARE(m_fakes->preferences.textWrites.value(ChordEditorController::autosaveKey), 0);
        m_editor->finishLyricsFontSizeChange();
        QVERIFY(m_editor->hasUnsavedChanges());
        QCOMPARE(m_fakes->preferences.textWrites.value(ChordEditorController::autosaveKey), 1);
        QCOMPARE(debounce().starts, 1);
        m_editor->setTwoColumns(true);
        QVERIFY(m_editor->song().twoColumns);
        QVERIFY(!m_editor->canUndo());
    }

    void lineTextAndColumnBreak()
    {
        open(songOf({"abc"}));
        QVERIFY(!m_editor->setLineLyrics(0, QStringLiteral("  \u3000")));
        QVERIFY(!m_editor->canUndo());
        QVERIFY(m_editor->setLineLyrics(0, QStringLiteral("  new text ")));
        QCOMPARE(m_editor->song().lines[0].lyrics, QString("new text"));
        m_editor->toggleColumnBreak(0);
        m_editor->toggleColumnBreak(0);
        QVERIFY(!m_editor->song().lines[0].isColumnBreak);
        QCOMPARE(m_editor->history().undoCount(), 3);
    }

    void songChordsInOrderOfFirstAppearance()
    {
        Song song;
        song.lines.append(LyricLine(QStringLiteral("x"), {{"G", 0}, {"C", 1}, {"G", 2}}));
        song.lines.append(LyricLine(QStringLiteral("y"), {{"D", 0}, {"G", 1}}));
        open(song);
        QCOMPARE(m_editor->songChords(), (QStringList{"G", "C", "D"}));
    }

    // --- Files ---------------------------------------------------------------

    void openAppliesTheSong()
    {
        Song song = songOf({"la"});
        song.title = QStringLiteral("Opened");
        song.lyricsFontSize = 18;
        song.marginPreset = 7;
        writeFile(QStringLiteral("in.plx"), songToJsonText(song));
        m_editor->addLine(QStringLiteral("unsaved"));
        m_fakes->prompts.answers = {true};
        m_fakes->fileDialogs.answers = {path(QStringLiteral("in.plx"))};
        m_editor->openFile();
        QCOMPARE(m_fakes->prompts.questions.size(), 1);
        QCOMPARE(m_fakes->prompts.questions[0].body,
                 QString("Unsaved changes will be lost. Continue?"));
        QCOMPARE(m_fakes->fileDialogs.askedTypes[0].dialogFilter(),
                 QString("Plimsy Chord Maker (*.plx *.json)"));
        QCOMPARE(m_editor->song().title, QString("Opened"));
        QVERIFY(!m_editor->canUndo() && !m_editor->canRedo());
        QVERIFY(!m_editor->hasUnsavedChanges());
        QCOMPARE(m_editor->currentFileName(), QString("in.plx"));
        QCOMPARE(m_editor->lyricsFontSize(), 18.0);
        // A preset outside the table is used as the nearest one; the song keeps 7.
        QCOMPARE(m_editor->marginPreset(), 2);
        QCOMPARE(m_editor->song().marginPreset, qint64(7));
        // No question until the next edit.
        m_editor->newFile();
        QCOMPARE(m_fakes->prompts.questions.size(), 1);
        QCOMPARE(m_editor->song(), Song());
        QVERIFY(!m_editor->currentFilePath());
    }

    void openFailuresKeepEverything_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("array") << QByteArray("[1]");
        QTest::newRow("invalid json") << QByteArray("{\"lines\":");
        QTest::newRow("not a song") << QByteArray("{\"title\":\"x\"}");
        QTest::newRow("missing file") << QByteArray();
    }
    void openFailuresKeepEverything()
    {
        QFETCH(QByteArray, content);
        m_editor->addLine(QStringLiteral("kept"));
        const QByteArray before = songToJsonText(m_editor->song());
        const QString file = path(QStringLiteral("bad.plx"));
        QFile::remove(file);
        if (!content.isEmpty())
            writeFile(QStringLiteral("bad.plx"), content);
        m_fakes->prompts.answers = {true};
        m_fakes->fileDialogs.answers = {file};
        m_editor->openFile();
        QCOMPARE(m_fakes->prompts.errors, QStringList{"Failed to open file."});
        QCOMPARE(songToJsonText(m_editor->song()), before);
        QVERIFY(m_editor->canUndo());
        QVERIFY(m_editor->hasUnsavedChanges());
        QVERIFY(!m_editor->currentFilePath());
    }

    void cancelledGuardOrDialogChangesNothing()
    {
        m_editor->addLine(QStringLiteral("kept"));
        m_fakes->prompts.answers = {false};
        m_editor->openFile();
        QVERIFY(m_fakes->fileDialogs.askedTypes.isEmpty());
        m_editor->newFile();
        QCOMPARE(m_editor->song().lines.size(), 1);
        m_fakes->prompts.answers = {true};
        m_editor->openFile(); // dialog cancelled
        QCOMPARE(m_editor->song().lines.size(), 1);
        QVERIFY(m_editor->hasUnsavedChanges());
        QVERIFY(m_fakes->prompts.errors.isEmpty());
        QVERIFY(!m_editor->confirmClose());
    }

    void saveAsSuggestsTheTitleAndRemembersThePath()
    {
        m_editor->saveFile(); // untitled, no path: Save As, cancelled
        QCOMPARE(m_fakes->fileDialogs.suggestedNames, QStringList{".plx"});
        m_editor->commitTitle(QStringLiteral("AC/DC Song"));
        const QString target = path(QStringLiteral("saved.plx"));
        m_fakes->fileDialogs.answers = {target};
        m_editor->saveFile();
        QCOMPARE(m_fakes->fileDialogs.suggestedNames.last(), QString("AC-DC Song.plx"));
        QVERIFY(!m_editor->hasUnsavedChanges());
        QCOMPARE(m_editor->currentFilePath(), std::optional<QString>(target));
        QCOMPARE(readWholeFile(target).bytes, songToJsonText(m_editor->song()));

        // Save with a path writes there without a dialog.
        m_editor->addLine(QStringLiteral("more"));
        m_editor->saveFile();
        QCOMPARE(m_fakes->fileDialogs.suggestedNames.size(), 2);
        QCOMPARE(readWholeFile(target).bytes, songToJsonText(m_editor->song()));
        QVERIFY(!m_editor->hasUnsavedChanges());
        QVERIFY(m_editor->canUndo()); // saving keeps the history
    }

    void failedSaveKeepsTheMarkAndThePath()
    {
        m_editor->addLine(QStringLiteral("x"));
        m_fakes->fileDialogs.answers = {path(QStringLiteral("no-such-folder/x.plx"))};
        m_editor->saveFileAs();
        QCOMPARE(m_fakes->prompts.errors,
                 QStringList{"Failed to save file. No such file or directory."});
        QVERIFY(m_editor->hasUnsavedChanges());
        QVERIFY(!m_editor->currentFilePath());

        // Save to the remembered path fails when it became a folder meanwhile.
        open(songOf({"old"}));
        m_editor->addLine(QStringLiteral("new"));
        QVERIFY(QFile::remove(path(QStringLiteral("fixture.plx"))));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("fixture.plx")));
        m_editor->saveFile();
        QCOMPARE(m_fakes->prompts.errors.size(), 2);
        QCOMPARE(m_fakes->prompts.errors[1],
                 QString("Failed to save file. It is a folder, not a file."));
        QVERIFY(m_editor->hasUnsavedChanges());
        QVERIFY(QFileInfo(path(QStringLiteral("fixture.plx"))).isDir());
    }

    // On a real full disk (a small tmpfs; root only): Save says why, keeps
    // the old file whole and the song marked unsaved.
    void saveOnAFullDiskKeepsTheOldFile()
    {
        const SmallDisk disk(path(QStringLiteral("small-disk")), 32);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.reason()));
        const QString song = disk.filePath(QStringLiteral("song.plx"));
        Song small = songOf({"the old song"});
        QVERIFY(writeFileAtomically(song, songToJsonText(small)).isEmpty());
        QVERIFY(m_editor->openPath(song));
        const QByteArray before = readWholeFile(song).bytes;
        for (int i = 0; i < 400; ++i)
            m_editor->addLine(QStringLiteral("a line that fills the little disk %1").arg(i));
        m_editor->saveFile();
        QCOMPARE(m_fakes->prompts.errors,
                 QStringList{"Failed to save file. No space left on device."});
        QVERIFY(m_editor->hasUnsavedChanges());
        QCOMPARE(readWholeFile(song).bytes, before);
    }

    void importFillsAnEmptySong()
    {
        writeFile(QStringLiteral("Spring Song.txt"), "\xEF\xBB\xBFOne \r\n\r\n  Two\n");
        m_fakes->fileDialogs.answers = {path(QStringLiteral("Spring Song.txt"))};
        m_editor->importLyricsTxt();
        QCOMPARE(m_fakes->fileDialogs.askedTypes[0].dialogFilter(), QString("Text file (*.txt)"));
        QCOMPARE(m_editor->song().title, QString("Spring Song"));
        QCOMPARE(m_editor->song().lines.size(), 2);
        QCOMPARE(m_editor->song().lines[1].lyrics, QString("  Two"));
        QVERIFY(!firstPreview().active);
        QVERIFY(m_editor->hasUnsavedChanges());
        QVERIFY(!m_editor->currentFilePath());
        m_editor->undo();
        QCOMPARE(m_editor->song(), Song());
    }

    void importFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank lines only") << "blank.txt"
                                          << "No content found in file.";
        QTest::newRow("unreadable") << "missing.txt"
                                    << "Failed to import file.";
        QTest::newRow("a folder") << "."
                                  << "Failed to import file.";
    }
    void importFailures()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        writeFile(QStringLiteral("blank.txt"), " \r\n\n\t");
        m_fakes->fileDialogs.answers = {path(file)};
        m_editor->importLyricsTxt();
        QCOMPARE(m_fakes->prompts.errors, QStringList{message});
        QCOMPARE(m_editor->song(), Song());
        QVERIFY(!m_editor->canUndo());
        QVERIFY(firstPreview().active);
    }

    // Once any build has run, the first-preview timer has nothing left to
    // do: it would only build the same sheet again (and race with tests).
    void anEarlierBuildIsTheFirstPreview()
    {
        QVERIFY(firstPreview().active);
        m_editor->addLine(QStringLiteral("la"));
        debounce().fire();
        QVERIFY(!firstPreview().active);
    }

    void exportWritesTheLyricsOnly()
    {
        m_editor->exportLyricsTxt(); // no lines: no dialog
        QVERIFY(m_fakes->fileDialogs.askedTypes.isEmpty());
        open(songOf({"A", "", "B"}));
        m_fakes->fileDialogs.answers = {path(QStringLiteral("out.txt"))};
        m_editor->exportLyricsTxt();
        QCOMPARE(m_fakes->fileDialogs.suggestedNames, QStringList{"lyrics.txt"});
        QCOMPARE(readWholeFile(path(QStringLiteral("out.txt"))).bytes, QByteArray("A\n\nB"));
        QVERIFY(!m_editor->hasUnsavedChanges());
        QVERIFY(!m_editor->canUndo());

        m_editor->commitTitle(QStringLiteral("Named"));
        m_fakes->fileDialogs.answers = {path(QStringLiteral("missing/out.txt"))};
        m_editor->exportLyricsTxt();
        QCOMPARE(m_fakes->fileDialogs.suggestedNames.last(), QString("Named.txt"));
        QCOMPARE(m_fakes->prompts.errors,
                 QStringList{"Failed to export file. No such file or directory."});
    }

    // --- Chords ----------------------------------------------------------------

    void dropsReplaceOrAppendAndKeepOrder()
    {
        open(songOf({"hello world"}));
        m_editor->dropChord(0, 6, QStringLiteral("G"));
        m_editor->dropChord(0, 0, QStringLiteral("C"));
        m_editor->dropChord(0, 11, QStringLiteral("D"));
        const QList<Chord> expected{{"C", 0}, {"G", 6}, {"D", 11}};
        QCOMPARE(m_editor->song().lines[0].chords, expected);
        m_editor->dropChord(0, 6, QStringLiteral("Em"));
        QCOMPARE(m_editor->song().lines[0].chords.size(), 3);
        QCOMPARE(m_editor->song().lines[0].chords[1].symbol, QString("Em"));
        m_editor->undo();
        QCOMPARE(m_editor->song().lines[0].chords[1].symbol, QString("G"));
        QCOMPARE(m_editor->history().undoCount(), 3);
    }

    void movingAChipIsOneUndoStep()
    {
        Song song = songOf({"abcdef"});
        song.lines[0].chords = {{"C", 0}, {"G", 3}};
        open(song);
        m_editor->beginChordMove();
        int position = m_editor->moveChord(0, 0, 1);
        position = m_editor->moveChord(0, position, 4); // past the G
        QCOMPARE(position, 1);
        position = m_editor->moveChord(0, position, 6); // index = length
        QCOMPARE(m_editor->song().lines[0].chords, (QList<Chord>{{"G", 3}, {"C", 6}}));
        QVERIFY(!m_editor->hasUnsavedChanges());
        m_editor->endChordMove();
        QVERIFY(m_editor->hasUnsavedChanges());
        QCOMPARE(m_editor->history().undoCount(), 1);
        // Onto another chord's index: both stay.
        m_editor->beginChordMove();
        m_editor->moveChord(0, 1, 3);
        m_editor->endChordMove();
        QCOMPARE(m_editor->song().lines[0].chords.size(), 2);
        m_editor->undo();
        m_editor->undo();
        QCOMPARE(m_editor->song().lines[0].chords, (QList<Chord>{{"C", 0}, {"G", 3}}));
    }

    void removeChordByListPosition()
    {
        Song song = songOf({"abc"});
        song.lines[0].chords = {{"C", 0}, {"G", 2}};
        open(song);
        m_editor->removeChord(0, 1);
        QCOMPARE(m_editor->song().lines[0].chords, (QList<Chord>{{"C", 0}}));
        m_editor->removeChord(0, 5); // nothing there: nothing recorded
        QCOMPARE(m_editor->history().undoCount(), 1);
    }

    void transposeAndRandomize()
    {
        open(songOf({"no chords"}));
        m_editor->transpose(1);
        m_editor->applyRandomize();
        QVERIFY(m_fakes->prompts.questions.isEmpty());
        QVERIFY(!m_editor->canUndo() && !m_editor->hasUnsavedChanges());

        Song song = songOf({"abc", "def"});
        song.lines[0].chords = {{"C", 0}, {"F#m7/C#", 2}};
        song.lines[1].chords = {{"Bb", 1}};
        open(song);
        m_editor->transpose(1);
        m_editor->transpose(1);
        QCOMPARE(m_editor->song().lines[0].chords[1].symbol, QString("Abm7/Eb"));
        QCOMPARE(m_editor->history().undoCount(), 2);
        m_editor->undo();
        QCOMPARE(m_editor->song().lines[0].chords[1].symbol, QString("Gm7/D"));

        m_fakes->prompts.answers = {false};
        const QByteArray before = songToJsonText(m_editor->song());
        m_editor->applyRandomize();
        QCOMPARE(m_fakes->prompts.questions.last().title, QString("Randomize All Chords"));
        QCOMPARE(m_fakes->prompts.questions.last().body,
                 QString("Are you sure you want to completely randomize all chords?\n(This will "
                         "ignore any musical key.)"));
        QCOMPARE(m_fakes->prompts.questions.last().confirmLabel, QString("Randomize"));
        QCOMPARE(songToJsonText(m_editor->song()), before);

        m_fakes->prompts.answers = {true};
        m_editor->applyRandomize();
        QCOMPARE(m_editor->song().lines[0].chords.size(), 2);
        QCOMPARE(m_editor->song().lines[0].chords[1].charIndex, qint64(2));
        QCOMPARE(m_editor->song().lines[1].chords[0].charIndex, qint64(1));
        m_editor->undo();
        QCOMPARE(songToJsonText(m_editor->song()), before);
    }

    void chordBuilderHistoryAndPalette()
    {
        ChordBuilderState builder;
        QCOMPARE(builder.currentChord(), QString("C"));
        builder.root = QStringLiteral("F#");
        builder.type = QStringLiteral("m7");
        builder.bass = QStringLiteral("/C#");
        QCOMPARE(builder.currentChord(), QString("F#m7/C#"));
        builder.type.clear();
        QCOMPARE(builder.currentChord(), QString("F#/C#"));
        QCOMPARE(ChordBuilderState::rootOptions().size(), 17);
        QCOMPARE(ChordBuilderState::typeOptions().size(), 18);
        QCOMPARE(ChordBuilderState::bassOptions().size(), 18);

        for (int i = 0; i < 21; ++i)
            builder.addToHistory(QStringLiteral("C%1").arg(i));
        QCOMPARE(builder.history().size(), 20);
        QCOMPARE(builder.history().first(), QString("C20"));
        QVERIFY(!builder.history().contains(QStringLiteral("C0")));
        builder.addToHistory(QStringLiteral("C5"));
        QCOMPARE(builder.history().first(), QString("C5"));
        QCOMPARE(builder.history().count(QStringLiteral("C5")), 1);

        ChordBuilderState fresh;
        fresh.addToHistory(QStringLiteral("G"));
        fresh.addToHistory(QStringLiteral("Am"));
        QCOMPARE(fresh.paletteChords({"D", "G", "E"}), (QStringList{"Am", "G", "D", "E"}));
        QCOMPARE(ChordBuilderState().paletteChords({}), QStringList());
    }

    // --- Preview and printing -------------------------------------------------

    void onlyTheNewestBuildShows()
    {
        m_editor->addLine(QStringLiteral("a"));
        m_editor->preview().build();
        QVERIFY(m_editor->preview().isBuilding());
        m_editor->addLine(QStringLiteral("b"));
        m_editor->preview().build();
        QCOMPARE(m_fakes->sheetBuilder.jobs.size(), 2);
        QSignalSpy changed(&m_editor->preview(), &PreviewScheduler::changed);
        m_fakes->sheetBuilder.finish(1, 2);
        QCOMPARE(m_editor->preview().sheet(), m_fakes->sheetBuilder.sheets.value(1));
        QCOMPARE(m_editor->preview().pageCount(), 2);
        QVERIFY(!m_editor->preview().isBuilding());
        m_fakes->sheetBuilder.finish(0, 1); // the older one finishing last
        QCOMPARE(m_editor->preview().sheet(), m_fakes->sheetBuilder.sheets.value(1));
        QCOMPARE(m_editor->preview().pageCount(), 2);
        QCOMPARE(changed.count(), 1);
    }

    // The scheduler on its own: what it builds comes from its source at the
    // moment the build starts, and only the newest result is kept.
    void schedulerBuildsTheNewestSongOnly()
    {
        FakeTimers timers;
        FakeSheetBuilder builder;
        Song song;
        PdfLayoutSettings settings;
        PreviewScheduler scheduler(
            timers, builder, [&song]() -> const Song & { return song; },
            [&settings] { return settings; });
        FakeTimer *debounce = timers.created[0];
        FakeTimer *first = timers.created[1];
        QCOMPARE(first->interval, PreviewScheduler::firstPreviewDelayMs);
        first->fire(); // an empty song: nothing to build
        QVERIFY(builder.jobs.isEmpty());
        QVERIFY(!scheduler.sheet());

        song.lines.append(LyricLine(QStringLiteral("one")));
        scheduler.schedule();
        QCOMPARE(debounce->interval, PreviewScheduler::debounceMs);
        song.lines.append(LyricLine(QStringLiteral("two")));
        settings.twoColumns = true;
        debounce->fire();
        QCOMPARE(builder.jobs.size(), 1);
        QCOMPARE(builder.jobs[0].song.lines.size(), 2); // the song as it was then
        QVERIFY(builder.jobs[0].settings.twoColumns);
        QVERIFY(scheduler.isBuilding());
        scheduler.build();
        builder.finish(1, 2);
        builder.finish(0, 1); // overtaken: dropped
        QCOMPARE(scheduler.sheet(), builder.sheets.value(1));
        QCOMPARE(scheduler.pageCount(), 2);
        QVERIFY(!scheduler.isBuilding());
    }

    // A newer build drops the older ones still waiting: only the newest and
    // perhaps the one already running report back.
    void queuedBuildsAreDroppedForANewerOne()
    {
        ThreadPoolSheetBuilder builder;
        QStringList finished;
        const auto buildTitled = [&](const QString &title) {
            Song song = songOf({"la la"});
            song.title = title;
            builder.build(song, PdfLayoutSettings{}, [&finished, title](SheetBuildResult result) {
                QVERIFY(result.sheet);
                finished.append(title);
            });
        };
        for (const char *title : {"first", "second", "third", "fourth"})
            buildTitled(QString::fromLatin1(title));
        QTRY_VERIFY(finished.contains(QStringLiteral("fourth")));
        QTest::qWait(50);
        QVERIFY2(!finished.contains(QStringLiteral("second")), qPrintable(finished.join(u',')));
        QVERIFY(!finished.contains(QStringLiteral("third")));
        QVERIFY(finished.size() <= 2);
        QCOMPARE(finished.last(), QString("fourth"));
    }

    void emptySongClearsThePreviewAndObsoletesRunningBuilds()
    {
        m_editor->addLine(QStringLiteral("a"));
        m_editor->preview().build();
        m_fakes->sheetBuilder.finish(0, 3);
        m_editor->addLine(QStringLiteral("b"));
        m_editor->preview().build();
        m_editor->removeLine(1);
        m_editor->removeLine(0);
        m_editor->preview().build();
        QCOMPARE(m_fakes->sheetBuilder.jobs.size(), 2); // no build for the empty song
        QVERIFY(!m_editor->preview().sheet());
        QCOMPARE(m_editor->preview().pageCount(), 0);
        QVERIFY(!m_editor->preview().isBuilding());
        m_fakes->sheetBuilder.finish(1);
        QVERIFY(!m_editor->preview().sheet());

        // A composer alone is not an empty song.
        m_editor->commitComposer(QStringLiteral("Bob"));
        m_editor->preview().build();
        QCOMPARE(m_fakes->sheetBuilder.jobs.size(), 3);
    }

    void failedBuildKeepsTheLastSheetAndSaysWhy()
    {
        m_editor->addLine(QStringLiteral("a"));
        m_editor->preview().build();
        m_fakes->sheetBuilder.finish(0);
        m_editor->setTwoColumns(true);
        m_editor->preview().build();
        m_fakes->sheetBuilder.finish(1, 0,
                                     QStringLiteral("The two columns don't fit on one page."));
        QCOMPARE(m_editor->preview().sheet(), m_fakes->sheetBuilder.sheets.value(0));
        QCOMPARE(m_editor->preview().error(), QString("The two columns don't fit on one page."));
        QVERIFY(!m_editor->preview().isBuilding());
        m_editor->preview().build();
        m_fakes->sheetBuilder.finish(2);
        QVERIFY(m_editor->preview().error().isEmpty());
    }

    void previewAndPrintUseTheEditorsLayoutCopies()
    {
        Song song = songOf({"la"});
        song.lyricsFontSize = 18;
        song.marginPreset = 2;
        open(song);
        m_editor->preview().build();
        const PdfLayoutSettings settings = m_fakes->sheetBuilder.jobs.last().settings;
        QCOMPARE(settings.fontSize, 18.0);
        QCOMPARE(settings.marginPoints, 72.0);
        QCOMPARE(m_editor->pdfSettings(), settings);
    }

    void printNamesTheJobAndBuildsAnew()
    {
        m_editor->addLine(QStringLiteral("not yet in any preview"));
        m_editor->printSong();
        QCOMPARE(m_fakes->printer.jobNames, QStringList{"(Untitled)"});
        QCOMPARE(m_fakes->printer.pagesPainted, 1);
        m_editor->commitTitle(QStringLiteral("  Spaced Title"));
        m_fakes->printer.confirm = false;
        m_editor->printSong();
        QCOMPARE(m_fakes->printer.jobNames.last(), QString("Spaced Title"));
        QVERIFY(m_fakes->prompts.errors.isEmpty()); // a cancelled dialog stays silent
    }

    void printingASheetThatCannotBeLaidOutSaysWhy()
    {
        for (int i = 0; i < 80; ++i)
            m_editor->addLine(QStringLiteral("line"));
        m_editor->setTwoColumns(true);
        m_editor->printSong();
        QCOMPARE(m_fakes->prompts.errors.size(), 1);
        QVERIFY(m_fakes->prompts.errors[0].startsWith(
            QStringLiteral("The two columns don't fit on one page.")));
        // Said before any print dialog opened.
        QVERIFY(m_fakes->printer.jobNames.isEmpty());
    }

    void exportPdfAddsTheExtension()
    {
        m_editor->addLine(QStringLiteral("la la"));
        m_fakes->fileDialogs.answers = {path(QStringLiteral("typed-without"))};
        m_editor->exportPdf();
        QVERIFY(readWholeFile(path(QStringLiteral("typed-without.pdf"))).bytes.startsWith("%PDF-"));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("typed-without"))));
    }

    void exportPdfWritesTheSheet()
    {
        m_editor->addLine(QStringLiteral("la la"));
        m_fakes->fileDialogs.answers = {path(QStringLiteral("sheet.pdf")),
                                        path(QStringLiteral("no/sheet.pdf"))};
        m_editor->exportPdf();
        QCOMPARE(m_fakes->fileDialogs.suggestedNames, QStringList{"Untitled.pdf"});
        QVERIFY(readWholeFile(path(QStringLiteral("sheet.pdf"))).bytes.startsWith("%PDF-"));
        m_editor->exportPdf();
        QCOMPARE(m_fakes->prompts.errors,
                 QStringList{"Failed to export file. No such file or directory."});
    }

    // --- Shortcuts -----------------------------------------------------------

    void shortcuts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("lines");
        // The history holds three lines with one undone: undo gives 1, redo 3.
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << false << true << 1;
        QTest::newRow("Ctrl+Shift+Z")
            << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << true << 3;
        QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << false << true << 3;
        QTest::newRow("Ctrl+Shift+Y")
            << int(Qt::Key_Y) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << false
            << 2;
        QTest::newRow("Ctrl+Alt+Z still undoes")
            << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::AltModifier) << false << true << 1;
        QTest::newRow("plain Z") << int(Qt::Key_Z) << int(Qt::NoModifier) << false << false << 2;
        QTest::newRow("auto-repeat")
            << int(Qt::Key_Z) << int(Qt::ControlModifier) << true << false << 2;
    }
    void shortcuts()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(bool, handled);
        QFETCH(int, lines);
        for (const char *text : {"a", "b", "c"})
            m_editor->addLine(QString::fromLatin1(text));
        m_editor->undo();
        UndoShortcutFilter filter(*m_editor);
        const QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(),
                              autoRepeat);
        QCOMPARE(filter.handleKeyEvent(press), handled);
        QCOMPARE(m_editor->song().lines.size(), lines);
        const QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(!filter.handleKeyEvent(release));
    }

    void settingsStoreWritesTextsInTheBackground()
    {
        QTemporaryDir settingsDir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        {
            SettingsPreferencesStore store;
            store.setBool(ChordEditorController::darkModeKey, true);
            for (int i = 0; i < 100; ++i)
                store.setText(ChordEditorController::autosaveKey, QStringLiteral("song %1").arg(i));
        } // waits for the writer
        SettingsPreferencesStore reopened;
        QCOMPARE(reopened.boolValue(ChordEditorController::darkModeKey), std::optional<bool>(true));
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "plimsy",
                           "plimsy-chord-maker");
        QCOMPARE(settings.value(ChordEditorController::autosaveKey).toString(), QString("song 99"));
    }

    // A settings file that cannot be read quickly and safely is moved aside
    // before anything opens it; the store then works on a new one.
    void unusableSettingsFilesAreSetAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("setAside");
        QTest::newRow("a folder") << "folder" << true;
        QTest::newRow("a pipe") << "pipe" << true;
        QTest::newRow("too large") << "huge" << true;
        QTest::newRow("a link to a device") << "device link" << true;
        QTest::newRow("not settings at all") << "corrupt" << false;
    }
    void unusableSettingsFilesAreSetAside()
    {
        QFETCH(QString, kind);
        QFETCH(bool, setAside);
        QTemporaryDir settingsDir;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        const QString file = SettingsPreferencesStore::settingsFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        const QByteArray native = QFile::encodeName(file);
        if (kind == u"folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (kind == u"pipe") {
            QCOMPARE(mkfifo(native.constData(), 0600), 0);
        } else if (kind == u"device link") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        } else {
            QFile contents(file);
            QVERIFY(contents.open(QIODevice::WriteOnly));
            if (kind == u"huge")
                QVERIFY(contents.resize(SettingsPreferencesStore::maxSettingsFileBytes + 1));
            else
                contents.write("\x01\x02[[[not=an ini\n\xff\xfe");
        }
        {
            SettingsPreferencesStore store;
            QCOMPARE(store.boolValue(ChordEditorController::darkModeKey), std::nullopt);
            store.setBool(ChordEditorController::darkModeKey, true);
            store.setText(ChordEditorController::autosaveKey, QStringLiteral("a song"));
        }
        SettingsPreferencesStore reopened;
        QCOMPARE(reopened.boolValue(ChordEditorController::darkModeKey), std::optional<bool>(true));
        QCOMPARE(reopened.textValue(ChordEditorController::autosaveKey),
                 std::optional<QString>("a song"));
        const QStringList aside = QFileInfo(file).dir().entryList(
            {QFileInfo(file).fileName() + QStringLiteral(".unusable-*")},
            QDir::AllEntries | QDir::System | QDir::Hidden);
        QCOMPARE(aside.size(), setAside ? 1 : 0);
        QVERIFY(QFileInfo::exists(QStringLiteral("/dev/zero")));
    }

    void undoShortcutWithEmptyHistoryIsStillHandled()
    {
        UndoShortcutFilter filter(*m_editor);
        const QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(filter.handleKeyEvent(press));
        QCOMPARE(m_editor->song(), Song());
    }
};

QTEST_MAIN(TestChordEditorController)
#include "tst_chord_editor_controller.moc"
