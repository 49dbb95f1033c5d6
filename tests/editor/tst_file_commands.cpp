/*
 * Drives the file commands end to end: files are written into a temporary folder, a command runs,
 * and the test reads back the document, the bytes on disk and what the fakes recorded. Dialogs and
 * prompts take their answers from lists a test fills beforehand, so an answer must be queued
 * before the command that needs it, and a file dialog with none queued counts as cancelled. Qt
 * Test calls init() before each test and each data row, which replaces document, commands, watch,
 * fakes and folder, so no state carries over. Most tests check two sides of a command: what it
 * changed, and what a refusal or failure had to leave as it was.
 */
#include "disk_change_watch.h"
#include "fake_platform.h"
#include "file_commands.h"
#include "format/song_json_text.h"
#include "io/file_access.h"
#include "open_file_registry.h"
#include "recent_files.h"
#include "small_disk.h"
#include "song_document.h"
#include "song_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace plimsy;
using namespace plimsy::testing;

// The File menu's commands on a real folder, with fake dialogs, prompts and
// printer.
class TestFileCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakePlatform> m_fakes;
    std::unique_ptr<SongDocument> m_doc;
    std::unique_ptr<DiskChangeWatch> m_watch;
    std::unique_ptr<FileCommands> m_files;
    // QTemporaryDir deletes its folder when destroyed, so the files of one test vanish when init()
    // puts a new folder here.
    std::unique_ptr<QTemporaryDir> m_dir;

    SongDocument &doc() { return *m_doc; }
    FileCommands &files() { return *m_files; }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        // An empty result means the write worked. QVERIFY returns from this helper and not from
        // the test that called it, so after a failed write the test is marked failed but still
        // runs on.
        QVERIFY(writeFileAtomically(path(name), bytes).isEmpty());
    }
    // Puts `song` in the editor as if opened from a file.
    void open(const Song &song)
    {
        // The file name is fixed, so a test can reach the same file again through
        // path("fixture.plx") to change or remove it behind the editor's back.
        writeFile(QStringLiteral("fixture.plx"), songToJsonText(song));
        QVERIFY(files().openPath(path(QStringLiteral("fixture.plx"))));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // Stop here if the folder could not be made, since the tests build their paths from it.
        QVERIFY(m_dir->isValid());
        m_fakes = std::make_unique<FakePlatform>();
        m_doc = std::make_unique<SongDocument>();
        m_files = std::make_unique<FileCommands>(*m_doc, m_fakes->fileDialogs, m_fakes->prompts,
                                                 m_fakes->printer);
        m_watch = std::make_unique<DiskChangeWatch>(m_fakes->fileWatcher);
        // The commands get a plain pointer; the fixture keeps ownership of the watch.
        m_files->setDiskWatch(m_watch.get());
    }

    // Another program changes the open song's file: the watcher tells once,
    // Save asks (Cancel keeps both versions, Overwrite writes ours, Save As
    // puts ours elsewhere), and Reload is one undo step.
    void changesOnDiskAreNoticedBeforeSave()
    {
        Song song = songOf({"first"});
        open(song);
        const QString file = path(QStringLiteral("fixture.plx"));
        QCOMPARE(m_fakes->fileWatcher.path, file);
        // The signal's one argument tells the two cases apart: false when the file has other
        // content, true when it is gone.
        QSignalSpy told(m_watch.get(), &DiskChangeWatch::changed);
        // Touched with the same bytes: no change.
        writeFile(QStringLiteral("fixture.plx"), songToJsonText(song));
        // The fake watcher speaks up when told to, so the test decides when the notice arrives.
        // The notice alone is not enough to count as a change; the content has to differ.
        m_fakes->fileWatcher.notify();
        QCOMPARE(told.count(), 0);

        doc().addLine(QStringLiteral("mine"));
        Song theirs = songOf({"first", "theirs"});
        const QByteArray theirText = songToJsonText(theirs);
        writeFile(QStringLiteral("fixture.plx"), theirText);
        m_fakes->fileWatcher.notify();
        // A second notice for the same foreign content must not be told again, so the count below
        // stays at 1.
        m_fakes->fileWatcher.notify();
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).toBool(), false);

        // Cancel: nothing written, ours still unsaved.
        files().saveFile();
        QCOMPARE(m_fakes->prompts.questions.size(), 1);
        QVERIFY(m_fakes->prompts.questions[0].body.contains("was changed by another program"));
        QCOMPARE(readWholeFile(file).bytes, theirText);
        QVERIFY(doc().hasUnsavedChanges());

        // Save As…: ours goes elsewhere, theirs stays.
        m_fakes->prompts.choiceAnswers = {ChoiceAnswer::Other};
        m_fakes->fileDialogs.answers = {path(QStringLiteral("mine.plx"))};
        files().saveFile();
        QCOMPARE(readWholeFile(file).bytes, theirText);
        QVERIFY(readWholeFile(path(QStringLiteral("mine.plx"))).bytes.contains("mine"));
        // After Save As the song belongs to the new file, so a later Save would no longer touch
        // fixture.plx. That is why the next step opens the first file again.
        QCOMPARE(files().currentFileName(), QString("mine.plx"));

        // Back on the first file, changed again: Overwrite writes ours.
        QVERIFY(files().openPath(file));
        doc().addLine(QStringLiteral("again"));
        // The watcher is not notified this time, so Save has to find the change by looking at the
        // disk itself instead of relying on an earlier notice.
        writeFile(QStringLiteral("fixture.plx"), songToJsonText(songOf({"third"})));
        m_fakes->prompts.choiceAnswers = {ChoiceAnswer::Confirm};
        files().saveFile();
        QVERIFY(readWholeFile(file).bytes.contains("again"));
        QVERIFY(!doc().hasUnsavedChanges());
        // Our own save is no change of someone else's.
        const qsizetype asked = m_fakes->prompts.questions.size();
        doc().addLine(QStringLiteral("more"));
        files().saveFile();
        QCOMPARE(m_fakes->prompts.questions.size(), asked);

        // Reload: theirs in, ours one undo away.
        writeFile(QStringLiteral("fixture.plx"), theirText);
        // This line exists in the editor alone, so it shows below whether Reload kept a way back
        // to unsaved work.
        doc().addLine(QStringLiteral("unsaved"));
        m_fakes->prompts.answers = {true};
        files().reloadFromDisk();
        QCOMPARE(songToJsonText(doc().song()), theirText);
        QVERIFY(!doc().hasUnsavedChanges());
        // Reload takes the content on disk as the known one, which also clears the watch's changed
        // state.
        QVERIFY(!m_watch->changedOnDisk());
        // One undo has to bring back the whole earlier song. If Reload were several steps, the
        // last line would not yet be "unsaved" here.
        doc().undo();
        QCOMPARE(doc().song().lines.last().lyrics, QString("unsaved"));

        // A file deleted meanwhile: told as gone, Save asks too.
        QVERIFY(QFile::remove(file));
        m_fakes->fileWatcher.notify();
        // This is the second telling, not the fourth: the writes of "third" and of the reloaded
        // text were never notified, so they added nothing to the count.
        QCOMPARE(told.count(), 2);
        QCOMPARE(told.at(1).at(0).toBool(), true);
        m_fakes->prompts.choiceAnswers = {ChoiceAnswer::Confirm};
        files().saveFile();
        // Overwrite also works with no file left to overwrite: it makes the file anew, with the
        // line the undo brought back.
        QVERIFY(readWholeFile(file).bytes.contains("unsaved"));
    }

    // A song file another running window has open: this one asks, and
    // "Switch to It" asks that window to come forward instead of opening.
    void aFileOpenInAnotherWindowIsOffered()
    {
        const RecoveryFolder folder(m_fakes->recovery.path());
        const QString otherId = QStringLiteral("other-window");
        // A held lock is what marks a window as running. What the other window announces counts
        // while this lock is held, so it must stay alive until the test lets it go on purpose.
        std::unique_ptr<RecoveryLock> otherRunning = folder.tryLock(otherId);
        QVERIFY(otherRunning);
        OpenFileRegistry other(folder, otherId);
        OpenFileRegistry ours(folder, QStringLiteral("this-window"));
        files().setOpenFiles(&ours);
        writeFile(QStringLiteral("shared.plx"), songToJsonText(songOf({"shared"})));
        writeFile(QStringLiteral("alone.plx"), songToJsonText(songOf({"alone"})));
        // Named otherwise there (a link): still the same file.
        QVERIFY(QFile::link(path(QStringLiteral("shared.plx")), path(QStringLiteral("link.plx"))));
        other.announce(path(QStringLiteral("link.plx")));

        QVERIFY(files().openPath(path(QStringLiteral("alone.plx"))));
        // Nobody announced alone.plx, so a registry with another running window in it is no reason
        // to ask by itself.
        QVERIFY(m_fakes->prompts.questions.isEmpty());

        m_fakes->prompts.choiceAnswers = {ChoiceAnswer::Confirm};
        // Confirm is "Switch to It". openPath() then returns false although nothing failed: the
        // song was not opened here, and the current file stays alone.plx.
        QVERIFY(!files().openPath(path(QStringLiteral("shared.plx"))));
        QCOMPARE(m_fakes->prompts.questions.size(), 1);
        QVERIFY(m_fakes->prompts.questions[0].body.contains("is open in another window"));
        QCOMPARE(files().currentFileName(), QString("alone.plx"));
        // The request to come forward is passed on as a file at a path belonging to the other
        // window's registry.
        QVERIFY(QFile::exists(other.showRequestPath()));

        // Other means opening the file here all the same, so the call succeeds while the other
        // window still has it.
        m_fakes->prompts.choiceAnswers = {ChoiceAnswer::Other};
        QVERIFY(files().openPath(path(QStringLiteral("shared.plx"))));
        QCOMPARE(files().currentFileName(), QString("shared.plx"));

        // A window that ended (its lock let go) holds nothing open.
        QVERIFY(files().openPath(path(QStringLiteral("alone.plx"))));
        // Checked before the lock goes, so that the empty result afterwards can be due to the
        // released lock and nothing else.
        QVERIFY(ours.windowWith(path(QStringLiteral("shared.plx"))).has_value());
        otherRunning.reset();
        QVERIFY(!ours.windowWith(path(QStringLiteral("shared.plx"))).has_value());
        QVERIFY(files().openPath(path(QStringLiteral("shared.plx"))));
        // The two questions are the Confirm and the Other round above; the open after the lock was
        // let go added none.
        QCOMPARE(m_fakes->prompts.questions.size(), 2);
    }

    // A song file damaged by a cut-off write, with its old content kept
    // beside it: Open offers the kept copy and puts it back.
    void damagedSongsOfferTheirKeptCopy()
    {
        const QByteArray old = songToJsonText(songOf({"kept"}));
        writeFile(QStringLiteral("song.plx"), "{\"title\":\"half wri");
        writeFile(QStringLiteral(".song.plx.plimsy-abc.backup"), old);
        // With no answer queued the offer is declined. The open fails, the error names the kept
        // copy so the user can find it, and the damaged file keeps its bytes.
        QVERIFY(!files().openPath(path(QStringLiteral("song.plx"))));
        QCOMPARE(m_fakes->prompts.questions.size(), 1);
        QVERIFY(m_fakes->prompts.errors.last().contains(".song.plx.plimsy-abc.backup"));
        QCOMPARE(readWholeFile(path(QStringLiteral("song.plx"))).bytes,
                 QByteArray("{\"title\":\"half wri"));

        // Accepting puts the old bytes back under the song's own name before it is opened, and the
        // backup is gone afterwards, so the next open finds nothing to offer.
        m_fakes->prompts.answers = {true};
        QVERIFY(files().openPath(path(QStringLiteral("song.plx"))));
        QCOMPARE(doc().song().lines[0].lyrics, QString("kept"));
        QCOMPARE(readWholeFile(path(QStringLiteral("song.plx"))).bytes, old);
        QVERIFY(!QFile::exists(path(QStringLiteral(".song.plx.plimsy-abc.backup"))));
    }

    void openAppliesTheSong()
    {
        Song song = songOf({"la"});
        song.title = QStringLiteral("Opened");
        song.layout.marginPreset = 7;
        writeFile(QStringLiteral("in.plx"), songToJsonText(song));
        // An unsaved line makes Open ask first. The queued yes lets it go on without saving, and
        // the question calls the song "Untitled" because it has neither title nor file.
        doc().addLine(QStringLiteral("unsaved"));
        m_fakes->prompts.answers = {true};
        m_fakes->fileDialogs.answers = {path(QStringLiteral("in.plx"))};
        QSignalSpy opened(&files(), &FileCommands::songOpened);
        files().openFile();
        QCOMPARE(m_fakes->prompts.saveQuestions, QStringList{"Untitled"});
        // The first index is the dialog, the second the filter group inside it. Group 1 is the
        // app's own format; group 0, checked in otherFormatsOpenAsNewSongs(), covers the other
        // readable formats too.
        QCOMPARE(m_fakes->fileDialogs.askedGroups[0][1].dialogFilter(),
                 QString("Plimsy Chord Maker (*.plx *.json)"));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(doc().song().title, QString("Opened"));
        // Opening starts a new history. An undo step reaching back past it would bring the
        // replaced song into the newly opened file.
        QVERIFY(!doc().canUndo() && !doc().canRedo());
        QVERIFY(!doc().hasUnsavedChanges());
        QCOMPARE(files().currentFileName(), QString("in.plx"));
        // A preset outside the table is used as the nearest one; the song keeps 7.
        QCOMPARE(doc().layout().marginPreset, qint64(2));
        // layout() gives the value to use, song().layout the value as stored. Keeping the stored 7
        // means that opening the song does not alter it.
        QCOMPARE(doc().song().layout.marginPreset, qint64(7));
        // No question until the next edit.
        files().newFile();
        QCOMPARE(m_fakes->prompts.saveQuestions.size(), 1);
        QCOMPARE(doc().song(), Song());
        QVERIFY(!files().currentFilePath());
        // A new empty song is announced by the same signal as an opened one, so listeners need no
        // second path for New.
        QCOMPARE(opened.count(), 2);
    }

    // Qt Test pairs this with the function of the same name without _data and runs that once per
    // row. The reason is a part of the message, so a row can give the full text or just the piece
    // that matters.
    void openFailuresKeepEverything_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("array") << QByteArray("[1]")
                               << "Failed to open file. 'bad.plx' is not a song file: the top "
                                  "level of the JSON text is not an object.";
        QTest::newRow("invalid json") << QByteArray("{\"lines\":") << "not valid JSON";
        QTest::newRow("not a song") << QByteArray("{\"title\":\"x\"}") << "\"lines\" is missing.";
        QTest::newRow("a key twice") << QByteArray(R"({"lines":[],"title":"A","title":"B"})")
                                     << "has the key \"title\" more than once.";
        // Empty content stands for a file that is never written, see the check in the test below.
        QTest::newRow("missing file") << QByteArray() << "No such file or directory.";
    }
    void openFailuresKeepEverything()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        doc().addLine(QStringLiteral("kept"));
        // The whole song as text, so the comparison after the failed open covers more than the
        // line that was added.
        const QByteArray before = doc().text();
        const QString file = path(QStringLiteral("bad.plx"));
        QFile::remove(file);
        if (!content.isEmpty())
            writeFile(QStringLiteral("bad.plx"), content);
        m_fakes->prompts.answers = {true};
        m_fakes->fileDialogs.answers = {file};
        files().openFile();
        QCOMPARE(m_fakes->prompts.errors.size(), 1);
        const QString error = m_fakes->prompts.errors.first();
        QVERIFY2(error.startsWith(u"Failed to open file. ") && error.contains(reason),
                 qPrintable(error));
        // The message may name the file but not the folder it is in.
        QVERIFY(!error.contains(m_dir->path()));
        QCOMPARE(doc().text(), before);
        QVERIFY(doc().canUndo());
        QVERIFY(doc().hasUnsavedChanges());
        QVERIFY(!files().currentFilePath());
    }

    void cancelledGuardOrDialogChangesNothing()
    {
        doc().addLine(QStringLiteral("kept"));
        // The question about unsaved changes comes before the file dialog. Refusing it must end
        // the command there, which the empty list of asked dialogs proves.
        m_fakes->prompts.answers = {false};
        files().openFile();
        QVERIFY(m_fakes->fileDialogs.askedTypes.isEmpty());
        files().newFile();
        QCOMPARE(doc().song().lines.size(), 1);
        // Now the question is passed but no file is queued. Passing it must not clear the song
        // yet, because the user can still back out of the dialog.
        m_fakes->prompts.answers = {true};
        files().openFile(); // dialog cancelled
        QCOMPARE(doc().song().lines.size(), 1);
        QVERIFY(doc().hasUnsavedChanges());
        QVERIFY(m_fakes->prompts.errors.isEmpty());
    }

    void saveAsSuggestsTheTitleAndRemembersThePath()
    {
        QSignalSpy saved(&files(), &FileCommands::saved);
        files().saveFile(); // untitled, no path: Save As, cancelled
        // The suggestion is the title plus the extension, so an empty title leaves just ".plx".
        QCOMPARE(m_fakes->fileDialogs.suggestedNames, QStringList{".plx"});
        doc().setTitle(QStringLiteral("AC/DC Song"));
        const QString target = path(QStringLiteral("saved.plx"));
        m_fakes->fileDialogs.answers = {target};
        files().saveFile();
        // A slash would split the name into folder and file, so "AC/DC Song" is suggested as
        // "AC-DC Song". The title itself is not changed.
        QCOMPARE(m_fakes->fileDialogs.suggestedNames.last(), QString("AC-DC Song.plx"));
        QVERIFY(!doc().hasUnsavedChanges());
        QCOMPARE(files().currentFilePath(), std::optional<QString>(target));
        QCOMPARE(readWholeFile(target).bytes, songToJsonText(doc().song()));

        // Save with a path writes there without a dialog.
        doc().addLine(QStringLiteral("more"));
        files().saveFile();
        // Still two: the cancelled dialog and the accepted one. The second Save went straight to
        // the remembered path.
        QCOMPARE(m_fakes->fileDialogs.suggestedNames.size(), 2);
        QCOMPARE(readWholeFile(target).bytes, songToJsonText(doc().song()));
        QVERIFY(!doc().hasUnsavedChanges());
        QVERIFY(doc().canUndo()); // saving keeps the history
        // The cancelled Save As sends no signal, so three calls to saveFile() give two. The
        // argument is true when the song went to a file it did not have before, false when it was
        // written to its own.
        QCOMPARE(saved.count(), 2);
        QCOMPARE(saved[0][0].toBool(), true); // a new file
        QCOMPARE(saved[1][0].toBool(), false);
    }

    void failedSaveKeepsTheMarkAndThePath()
    {
        doc().addLine(QStringLiteral("x"));
        // The folder does not exist and must not be created on the way; the save fails, and the
        // path that failed is not remembered.
        m_fakes->fileDialogs.answers = {path(QStringLiteral("no-such-folder/x.plx"))};
        QSignalSpy saved(&files(), &FileCommands::saved);
        files().saveFileAs();
        QCOMPARE(m_fakes->prompts.errors,
                 QStringList{"Failed to save file. No such file or directory."});
        QVERIFY(doc().hasUnsavedChanges());
        QVERIFY(!files().currentFilePath());

        // Save to the remembered path fails when it became a folder meanwhile.
        open(songOf({"old"}));
        doc().addLine(QStringLiteral("new"));
        QVERIFY(QFile::remove(path(QStringLiteral("fixture.plx"))));
        // A folder now has the song's name, so the write fails even after the user chose
        // Overwrite.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("fixture.plx")));
        // The file changed on disk (it is gone): Save asks first.
        m_fakes->prompts.choiceAnswers = {ChoiceAnswer::Confirm};
        files().saveFile();
        QCOMPARE(m_fakes->prompts.errors.size(), 2);
        QCOMPARE(m_fakes->prompts.errors[1],
                 QString("Failed to save file. It is a folder, not a file."));
        QVERIFY(doc().hasUnsavedChanges());
        QVERIFY(QFileInfo(path(QStringLiteral("fixture.plx"))).isDir());
        QCOMPARE(saved.count(), 0);
    }

    // On a real full disk (a small tmpfs; root only): Save says why, keeps
    // the old file whole and the song marked unsaved.
    // A field still open when Save runs stores its text first: the file has
    // what the user sees.
    void saveTakesTheFieldStillOpen()
    {
        QObject field;
        // The slot runs inside the signal, so the title is set before Save turns the song into
        // text. `field` is the connection's context: it is destroyed at the end of the test, and
        // the connection ends with it.
        connect(&doc(), &SongDocument::pendingEditsWanted, &field,
                [this] { doc().setTitle(QStringLiteral("Typed, not yet left")); });
        const QString target = path(QStringLiteral("open-field.plx"));
        m_fakes->fileDialogs.answers = {target};
        files().saveFile();
        QCOMPARE(songFromJsonText(readWholeFile(target).bytes).title,
                 QString("Typed, not yet left"));
        QVERIFY(!doc().hasUnsavedChanges());
    }

    // Save, Don't Save, Cancel before the song is replaced: Save writes it
    // first (and a cancelled Save As keeps the song), Don't Save goes on,
    // Cancel keeps everything.
    void unsavedSongsAreOfferedASave()
    {
        doc().setTitle(QStringLiteral("Harbour"));
        doc().addLine(QStringLiteral("kept"));
        m_fakes->prompts.saveAnswers = {UnsavedAnswer::Cancel};
        files().newFile();
        QCOMPARE(m_fakes->prompts.saveQuestions, QStringList{"Harbour"});
        QCOMPARE(doc().song().lines.size(), 1);

        // Save was chosen but its dialog is cancelled, so the song was never written. New has to
        // stop here, or it would throw away what the user asked to keep.
        m_fakes->prompts.saveAnswers = {UnsavedAnswer::Save};
        m_fakes->fileDialogs.answers = {}; // Save As cancelled
        files().newFile();
        QCOMPARE(doc().song().lines.size(), 1);
        QVERIFY(doc().hasUnsavedChanges());

        const QString target = path(QStringLiteral("offered.plx"));
        m_fakes->prompts.saveAnswers = {UnsavedAnswer::Save};
        m_fakes->fileDialogs.answers = {target};
        files().newFile();
        // The old song is in the file and the editor is empty: the write came first, the
        // replacement after it.
        QCOMPARE(songFromJsonText(readWholeFile(target).bytes).lines[0].lyrics, QString("kept"));
        QVERIFY(doc().song().lines.isEmpty());

        doc().addLine(QStringLiteral("dropped"));
        m_fakes->prompts.saveAnswers = {UnsavedAnswer::Discard};
        files().newFile();
        QVERIFY(doc().song().lines.isEmpty());
        // A song with no file and no title is "Untitled".
        QCOMPARE(m_fakes->prompts.saveQuestions.last(), QString("Untitled"));
    }

    // Several files chosen at once: the first opens, the others wait next
    // in Open Recent in the order chosen, and a note says so.
    void severalFilesOpenTheFirst()
    {
        // Backed by the fake preferences, so the test does not touch the real settings of the user
        // running it.
        RecentFiles recent(m_fakes->preferences);
        files().setRecentFiles(&recent);
        QStringList chosen;
        for (const char *name : {"b.plx", "a.cho", "c.plx"}) {
            // Each file needs content that fits its name: ChordPro for a.cho, a song file for the
            // others. The song files have their own name as lyrics, which shows below which one
            // was opened.
            writeFile(QString::fromLatin1(name), QString::fromLatin1(name).endsWith(u".cho")
                                                     ? QByteArray("{title: Cho}\n[C]la\n")
                                                     : songToJsonText(songOf({name})));
            chosen.append(path(QString::fromLatin1(name)));
        }
        // Several chosen files come from the fake dialog as one string, a path per line.
        m_fakes->fileDialogs.answers = {chosen.join(u'\n')};
        files().openFile();
        QCOMPARE(files().currentFilePath(), std::optional<QString>(chosen[0]));
        QCOMPARE(doc().song().lines[0].lyrics, QString("b.plx"));
        QStringList expected;
        for (const QString &file : chosen)
            expected.append(QFileInfo(file).absoluteFilePath());
        // The order is b, a, c as chosen. A newest-first list that simply noted the files one
        // after another would show them reversed.
        QCOMPARE(recent.paths().mid(0, 3), expected);
        QCOMPARE(m_fakes->prompts.notes.last(),
                 QString("The other 2 songs are next in Open Recent."));
    }

    // Files opened and saved are noted newest first, each once, at most ten;
    // a recent file that is gone says so and stays listed until removed.
    void recentFilesFollowOpenAndSave()
    {
        RecentFiles recent(m_fakes->preferences);
        files().setRecentFiles(&recent);
        // Twelve opens for ten places: song0 and song1 drop out, and song11 is at the front.
        for (int i = 0; i < 12; ++i) {
            writeFile(QStringLiteral("song%1.plx").arg(i), songToJsonText(songOf({"la"})));
            QVERIFY(files().openPath(path(QStringLiteral("song%1.plx").arg(i))));
        }
        QCOMPARE(recent.paths().size(), RecentFiles::maxCount);
        QCOMPARE(recent.paths().first(), QFileInfo(path("song11.plx")).absoluteFilePath());
        // song5 is still among the ten, so opening it again has to move its entry to the front
        // instead of adding a second one.
        QVERIFY(files().openPath(path(QStringLiteral("song5.plx"))));
        QCOMPARE(recent.paths().first(), QFileInfo(path("song5.plx")).absoluteFilePath());
        QCOMPARE(recent.paths().count(recent.paths().first()), 1);

        doc().addLine(QStringLiteral("new"));
        m_fakes->fileDialogs.answers = {path(QStringLiteral("saved.plx"))};
        files().saveFileAs();
        QCOMPARE(recent.paths().first(), QFileInfo(path("saved.plx")).absoluteFilePath());

        // saved.plx is first now, so the second entry is song5, the one opened just before it.
        const QString gone = recent.paths()[1];
        QFile::remove(gone);
        files().openRecent(gone);
        QCOMPARE(m_fakes->prompts.errors.size(), 1);
        QVERIFY(m_fakes->prompts.errors[0].startsWith(QStringLiteral("Failed to open file.")));
        QVERIFY(recent.paths().contains(gone));
        // A recent file that is now a FIFO: refused at once, the song kept.
        const QString fifo = recent.paths()[2];
        QFile::remove(fifo);
        // Opening a FIFO for reading normally blocks until something opens it for writing. The
        // file type has to be checked first, or this open would hang the program.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QByteArray before = doc().text();
        files().openRecent(fifo);
        QCOMPARE(m_fakes->prompts.errors.size(), 2);
        QVERIFY(m_fakes->prompts.errors[1].startsWith(QStringLiteral("Failed to open file.")));
        QCOMPARE(doc().text(), before);
        // With the FIFO removed, two listed files are missing: this one and `gone`.
        // removeMissing() therefore leaves 10 - 2 = 8 entries.
        QFile::remove(fifo);
        recent.removeMissing();
        QVERIFY(!recent.paths().contains(gone));
        QCOMPARE(recent.paths().size(), RecentFiles::maxCount - 2);
    }

    void saveOnAFullDiskKeepsTheOldFile()
    {
        const SmallDisk disk(path(QStringLiteral("small-disk")), 32);
        // Without the rights to mount a disk the test is skipped with the reason, so an ordinary
        // run does not count as failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.reason()));
        const QString song = disk.filePath(QStringLiteral("song.plx"));
        // Written directly, because the writeFile() helper puts its files in the temporary folder
        // and not on the small disk.
        QVERIFY(writeFileAtomically(song, songToJsonText(songOf({"the old song"}))).isEmpty());
        QVERIFY(files().openPath(song));
        const QByteArray before = readWholeFile(song).bytes;
        // Enough lines that the new text cannot fit, while the old song did.
        for (int i = 0; i < 400; ++i)
            doc().addLine(QStringLiteral("a line that fills the little disk %1").arg(i));
        files().saveFile();
        QCOMPARE(m_fakes->prompts.errors,
                 QStringList{"Failed to save file. No space left on device."});
        QVERIFY(doc().hasUnsavedChanges());
        // The old bytes must survive a write that runs out of space halfway, so the file may not
        // be emptied or overwritten in place.
        QCOMPARE(readWholeFile(song).bytes, before);
    }

    void importFillsAnEmptySong()
    {
        // A byte order mark, Windows line ends and a blank line in one file. The blank line is
        // dropped, which leaves two lines, and the spaces before "Two" are kept because they are
        // part of the lyrics.
        writeFile(QStringLiteral("Spring Song.txt"), "\xEF\xBB\xBFOne \r\n\r\n  Two\n");
        m_fakes->fileDialogs.answers = {path(QStringLiteral("Spring Song.txt"))};
        QSignalSpy importing(&files(), &FileCommands::importing);
        QSignalSpy inserted(&doc(), &SongDocument::linesInserted);
        files().importLyricsTxt();
        QCOMPARE(m_fakes->fileDialogs.askedTypes[0].dialogFilter(), QString("Text file (*.txt)"));
        QCOMPARE(doc().song().title, QString("Spring Song"));
        QCOMPARE(doc().song().lines.size(), 2);
        QCOMPARE(doc().song().lines[1].lyrics, QString("  Two"));
        QCOMPARE(importing.count(), 1);
        // Both lines arrive in a single insertion at 0. The second number is not the last index,
        // which would be 1.
        QCOMPARE(inserted[0], (QVariantList{0, 2}));
        QVERIFY(doc().hasUnsavedChanges());
        QVERIFY(!files().currentFilePath());
        // Title and lines were set in one step, so a single undo gives back the empty song.
        doc().undo();
        QCOMPARE(doc().song(), Song());
    }

    void importFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank lines only") << "blank.txt"
                                          << "No content found in file.";
        // missing.txt is never written, and "." in the last row makes the path that of the
        // temporary folder itself.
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
        QSignalSpy importing(&files(), &FileCommands::importing);
        files().importLyricsTxt();
        // Comparing the whole list also checks that there was exactly one message.
        QCOMPARE(m_fakes->prompts.errors, QStringList{message});
        QCOMPARE(doc().song(), Song());
        QVERIFY(!doc().canUndo());
        QCOMPARE(importing.count(), 0);
    }

    void exportWritesTheLyricsOnly()
    {
        files().exportLyricsTxt(); // no lines: no dialog
        QVERIFY(m_fakes->fileDialogs.askedTypes.isEmpty());
        open(songOf({"A", "", "B"}));
        m_fakes->fileDialogs.answers = {path(QStringLiteral("out.txt"))};
        files().exportLyricsTxt();
        QCOMPARE(m_fakes->fileDialogs.suggestedNames, QStringList{"lyrics.txt"});
        // The empty line in the middle stays, so verses remain apart, and no line break follows
        // the last line.
        QCOMPARE(readWholeFile(path(QStringLiteral("out.txt"))).bytes, QByteArray("A\n\nB"));
        // An export is not a save: it neither marks the song changed nor adds an undo step.
        QVERIFY(!doc().hasUnsavedChanges());
        QVERIFY(!doc().canUndo());

        doc().setTitle(QStringLiteral("Named"));
        m_fakes->fileDialogs.answers = {path(QStringLiteral("missing/out.txt"))};
        files().exportLyricsTxt();
        QCOMPARE(m_fakes->fileDialogs.suggestedNames.last(), QString("Named.txt"));
        QCOMPARE(m_fakes->prompts.errors,
                 QStringList{"Failed to export file. No such file or directory."});
    }

    void printNamesTheJobAndBuildsAnew()
    {
        doc().addLine(QStringLiteral("not yet in any preview"));
        files().printSong();
        // One page was painted although no preview had been built with this line, so printing lays
        // out the sheet from the song as it is now.
        QCOMPARE(m_fakes->printer.jobNames, QStringList{"(Untitled)"});
        QCOMPARE(m_fakes->printer.pagesPainted, 1);
        doc().setTitle(QStringLiteral("  Spaced Title"));
        m_fakes->printer.confirm = false;
        files().printSong();
        // The job name is trimmed, and it reaches the printer before the user can cancel.
        QCOMPARE(m_fakes->printer.jobNames.last(), QString("Spaced Title"));
        QVERIFY(m_fakes->prompts.errors.isEmpty()); // a cancelled dialog stays silent
    }

    void printingASheetThatCannotBeLaidOutSaysWhy()
    {
        doc().addLine(QStringLiteral("line"));
        // Far more than a page can hold, so laying out the sheet fails and there is nothing to
        // print.
        doc().setTitle(QString(3000, u'x'));
        files().printSong();
        QCOMPARE(m_fakes->prompts.errors.size(), 1);
        QVERIFY(m_fakes->prompts.errors[0].startsWith(
            QStringLiteral("The title is too long to fit on a page.")));
        // Said before any print dialog opened.
        QVERIFY(m_fakes->printer.jobNames.isEmpty());
    }

    // ChordPro files and chord charts open by their content as a new song
    // with no file: Save asks where the .plx goes, the original stays.
    void otherFormatsOpenAsNewSongs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("ChordPro") << "hymn.cho"
                                  << QByteArray("{t: Hymn}\n{textfont: Serif}\n[G]Grace so sweet")
                                  << "Grace so sweet" << QStringList{"Not imported: {textfont}."};
        // The name says plain text, but a row of chords above the words makes it a chart. The
        // content decides here, not the extension.
        QTest::newRow("chart named .txt")
            << "chart.txt" << QByteArray("C    G\nHello there") << "Hello there" << QStringList();
        QTest::newRow("ChordPro named .pro")
            << "song.pro" << QByteArray("{title: x}\nla") << "la" << QStringList();
    }
    void otherFormatsOpenAsNewSongs()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, firstLine);
        QFETCH(QStringList, notes);
        writeFile(name, content);
        m_fakes->fileDialogs.answers = {path(name)};
        files().openFile();
        QCOMPARE(m_fakes->fileDialogs.askedGroups[0][0].dialogFilter(),
                 QString("Songs (*.plx *.json *.cho *.chopro *.chordpro *.pro *.crd *.txt)"));
        QVERIFY(m_fakes->prompts.errors.isEmpty());
        // value(0) gives a default line when the song has none, so a failed open shows up as a
        // failed comparison and not as an access past the end of the list.
        QCOMPARE(doc().song().lines.value(0).lyrics, firstLine);
        QVERIFY(!files().currentFilePath());
        // In no song file yet, but left alone it is what its file says:
        // closing asks nothing.
        QVERIFY(!doc().hasUnsavedChanges());
        QCOMPARE(m_fakes->prompts.notes, notes);
        const QByteArray original = readWholeFile(path(name)).bytes;
        // The song has no file of its own, so Save must ask for one. Writing to the opened path
        // would replace the user's ChordPro or chart file with song text.
        m_fakes->fileDialogs.answers = {path(QStringLiteral("saved.plx"))};
        files().saveFile();
        QCOMPARE(m_fakes->fileDialogs.suggestedNames.last().right(4), QString(".plx"));
        QCOMPARE(readWholeFile(path(name)).bytes, original);
    }

    void unreadableFilesStillFailToOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // The content would do as a chord chart, but a .plx is read as a song file and nothing
        // else, so a damaged song is not quietly taken for lyrics.
        QTest::newRow("broken song file") << "broken.plx" << QByteArray("C  G\nla la");
        // The length is given because the text holds zero bytes and would otherwise end at the
        // first: one byte for \x89, three for PNG and three zeros make 7.
        QTest::newRow("binary") << "picture.cho" << QByteArray("\x89PNG\0\0\0", 7);
        // Valid ChordPro with a title but no line of a song, which counts as nothing to open.
        QTest::newRow("nothing in it") << "empty.cho" << QByteArray("{title: only}\n");
    }
    void unreadableFilesStillFailToOpen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        doc().addLine(QStringLiteral("kept"));
        writeFile(name, content);
        QVERIFY(!files().openPath(path(name)));
        QCOMPARE(m_fakes->prompts.errors.size(), 1);
        QVERIFY(m_fakes->prompts.errors.first().startsWith(u"Failed to open file. "));
        QCOMPARE(doc().song().lines.size(), 1);
    }

    void exportsToOtherFormats()
    {
        Song song = songOf({"hello world"});
        song.title = QStringLiteral("Sun/Rain");
        // The number is the chord's place in the lyrics: 6 is the "w" of "world". ChordPro puts
        // [G] right there, and the chart writes C plus five spaces so that G stands in column 6.
        song.lines[0].chords = {{"C", 0}, {"G", 6}};
        open(song);
        m_fakes->fileDialogs.answers = {path(QStringLiteral("out.cho")),
                                        path(QStringLiteral("out.txt"))};
        files().exportChordPro();
        files().exportChordChart();
        QCOMPARE(m_fakes->fileDialogs.suggestedNames,
                 (QStringList{"Sun-Rain.cho", "Sun-Rain.txt"}));
        // Just the end is compared, so the header lines before the lyrics can change without
        // breaking this test.
        QVERIFY(
            readWholeFile(path(QStringLiteral("out.cho"))).bytes.endsWith("[C]hello [G]world\n"));
        QCOMPARE(readWholeFile(path(QStringLiteral("out.txt"))).bytes,
                 QByteArray("Sun/Rain\n\nC     G\nhello world\n"));
        QVERIFY(!doc().hasUnsavedChanges());
    }

    void pastingAChartAddsItsLinesAsOneStep()
    {
        doc().addLine(QStringLiteral("first"));
        const qsizetype steps = doc().history().undoCount();
        // F comes after "sing it ", which is 8 characters long, so its place is 8. The bracketed
        // chord names themselves do not count.
        files().pasteChordChart(QStringLiteral("{soc}\n[Am]sing it [F]loud\n{eoc}\n{key: C}"));
        QCOMPARE(doc().song().lines.size(), 2);
        // The chorus comes in as a chorus section.
        QCOMPARE(doc().song().lines[1].sectionStart->kind, SectionKind::Chorus);
        QVERIFY(doc().song().lines[1].sectionEnd);
        QCOMPARE(doc().song().lines[1].chords, (QList<Chord>{{"Am", 0}, {"F", 8}}));
        // The line, its section marks and its chords go in together, so one undo takes back the
        // whole paste.
        QCOMPARE(doc().history().undoCount(), steps + 1);
        // Pasted lines join the song; the song keeps its own key.
        QCOMPARE(m_fakes->prompts.notes, QStringList{"Not imported: {key: C}."});
        QVERIFY(!doc().song().key);
        doc().undo();
        QCOMPARE(doc().song().lines.size(), 1);
        // A chart with no braces: a label, chords placed.
        files().pasteChordChart(QStringLiteral("[Chorus]\nAm    F\nsing it loud"));
        QCOMPARE(doc().song().lines[1].sectionStart->label, QString("Chorus"));
        // In a chart the place comes from the column above the words: "Am" and four spaces put F
        // at 6.
        QCOMPARE(doc().song().lines[1].chords, (QList<Chord>{{"Am", 0}, {"F", 6}}));
        files().pasteChordChart(QStringLiteral("x") + QChar(0) + QStringLiteral("y"));
        // A zero character is replaced with U+FFFD, so it never gets into the song but the user
        // can see that something was there.
        QCOMPARE(doc().song().lines.last().lyrics, QString("x\uFFFDy"));
        doc().undo();
        files().pasteChordChart(QStringLiteral("  \n"));
        QCOMPARE(m_fakes->prompts.errors,
                 QStringList{"Nothing to paste: the clipboard holds no text."});
        // The first line and the pasted chart line. The paste with the zero character was undone,
        // and the blank one added nothing.
        QCOMPARE(doc().song().lines.size(), 2);
    }

    void exportPdfAddsTheExtension()
    {
        doc().addLine(QStringLiteral("la la"));
        m_fakes->fileDialogs.answers = {path(QStringLiteral("typed-without"))};
        files().exportPdf();
        // The file is written under the completed name, and nothing may be left under the name as
        // typed.
        QVERIFY(readWholeFile(path(QStringLiteral("typed-without.pdf"))).bytes.startsWith("%PDF-"));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("typed-without"))));
    }

    void exportPdfWritesTheSheet()
    {
        doc().addLine(QStringLiteral("la la"));
        // One answer per export: the first path works, the second lies in a folder that does not
        // exist.
        m_fakes->fileDialogs.answers = {path(QStringLiteral("sheet.pdf")),
                                        path(QStringLiteral("no/sheet.pdf"))};
        files().exportPdf();
        QCOMPARE(m_fakes->fileDialogs.suggestedNames, QStringList{"Untitled.pdf"});
        QVERIFY(readWholeFile(path(QStringLiteral("sheet.pdf"))).bytes.startsWith("%PDF-"));
        files().exportPdf();
        QCOMPARE(m_fakes->prompts.errors,
                 QStringList{"Failed to export file. No such file or directory."});
    }
};

// Makes the main() that creates the application object and runs the test slots. The class is
// defined in a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
