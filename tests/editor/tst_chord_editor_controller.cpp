/*
 * Drives a whole chord editor against the fakes, from typing a line to previews, recovery after a
 * crash, key guessing, shortcuts and stored settings. For each test init builds a fresh platform,
 * folder and editor; the test then edits through the document, file or editor calls, fires timers
 * by hand, and reads the fakes to see what the editor did. More editors on the same platform play
 * other windows: destroying one without confirmClose stands for a crash, and a live one holds its
 * recovery file against the rest. The settings tests work on real files in a temporary folder
 * instead.
 */
#include "chord_builder_state.h"
#include "chord_editor_controller.h"
#include "fake_platform.h"
#include "file_commands.h"
#include "format/song_json_text.h"
#include "io/file_access.h"
#include "platform/settings_preferences_store.h"
#include "preview_scheduler.h"
#include "recovery_folder.h"
#include "recovery_slot.h"
#include "song_autosave.h"
#include "song_document.h"
#include "song_fixtures.h"
#include "undo_shortcut_filter.h"

#include <fcntl.h>
#include <QKeyEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <sys/stat.h>
#include <unistd.h>

using namespace plimsy;
using namespace plimsy::testing;

namespace {

const QString darkModeKey = QStringLiteral("dark_mode");

} // namespace

class TestChordEditorController : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakePlatform> m_fakes;
    std::unique_ptr<ChordEditorController> m_editor;
    std::unique_ptr<QTemporaryDir> m_dir;

    // The editor creates its debounce timer first and its first-preview timer second, and init's
    // editor is the first to ask, so these indexes hold for that editor only. One put into
    // m_editor later has its timers further down the list.
    FakeTimer &debounce() const { return *m_fakes->timers.created[0]; }
    FakeTimer &firstPreview() const { return *m_fakes->timers.created[1]; }
    RecoveryFolder recoveryFolder() const { return RecoveryFolder(m_fakes->recovery.path()); }
    // What this instance's recovery file holds (nothing: no file).
    std::optional<OrphanedSong> recovered(ChordEditorController &editor) const
    {
        // Waiting autosaves are written first, so the file on disk is as new as the song. The read
        // then goes by this slot's id, past the files of other instances.
        editor.flushRecovery();
        return recoveryFolder().read(editor.recoverySlot().id());
    }
    std::optional<OrphanedSong> recovered() const { return recovered(*m_editor); }
    std::unique_ptr<ChordEditorController> newInstance() const
    {
        // Shares the prompts, launcher and recovery folder of m_fakes, so it behaves as a second
        // window of the same user. Its timers are appended to the same list.
        return std::make_unique<ChordEditorController>(m_fakes->platform());
    }
    // With Restore, an empty list of choices means every song offered, as the Restore All test
    // relies on; otherwise it holds indexes into the list the question showed.
    static RecoveryAnswer answer(RecoveryAnswer::Choice choice, QList<int> chosen = {})
    {
        return RecoveryAnswer{choice, std::move(chosen)};
    }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        // writeFileAtomically returns the error text, so empty means written. A failed QVERIFY in
        // a helper marks the test as failed but leaves only the helper, and the caller goes on.
        QVERIFY(writeFileAtomically(path(name), bytes).isEmpty());
    }
    SongDocument &doc() { return m_editor->document(); }
    FileCommands &files() { return m_editor->files(); }
    // Puts `song` in the editor as if opened from a file.
    void open(const Song &song)
    {
        // Going through a real file gives the song a path and leaves no unsaved change and nothing
        // to undo, which several tests count on. Each call writes the same fixture.plx.
        writeFile(QStringLiteral("fixture.plx"), songToJsonText(song));
        QVERIFY(files().openPath(path(QStringLiteral("fixture.plx"))));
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
        QCOMPARE(doc().song(), Song());
        QVERIFY(!doc().hasUnsavedChanges());
        QVERIFY(!doc().canUndo() && !doc().canRedo());
        QCOMPARE(firstPreview().interval, 800);
        QVERIFY(firstPreview().active);
        firstPreview().fire();
        // An empty song builds nothing.
        QVERIFY(m_fakes->sheetBuilder.jobs.isEmpty());
        QVERIFY(!m_editor->preview().sheet());
    }

    // Every edit is kept in the instance's recovery file and restarts the
    // preview debounce; a line added from the input gives the keyboard back
    // to the input.
    void anEditIsAutosavedAndPreviewed()
    {
        QSignalSpy focus(m_editor.get(), &ChordEditorController::inputFocusRequested);
        QCOMPARE(debounce().starts, 0);
        QVERIFY(!recovered());
        // addLine returns how many lines it added, so the zero it gives for a heading would fail
        // here.
        QVERIFY(m_editor->addLine(QStringLiteral("  Hello  ")));
        QCOMPARE(focus.count(), 1);
        QCOMPARE(recovered()->song, doc().song());
        QCOMPARE(debounce().interval, 300);
        QCOMPARE(debounce().starts, 1);
        // Back to an empty new song: nothing worth keeping.
        doc().undo();
        QVERIFY(!recovered());
        QCOMPARE(debounce().starts, 2);
    }

    // A heading typed in the input starts a section at the next line added;
    // a heading with more after it is a line like any other.
    void aTypedHeadingStartsTheNextLinesSection()
    {
        QSignalSpy pending(m_editor.get(), &ChordEditorController::pendingSectionChanged);
        // Zero lines added: the heading only waits in pendingSection, outside the song, so there
        // is nothing to undo. The blanks and brackets around it are taken off, which leaves
        // "Chorus 2" as the title.
        QCOMPARE(m_editor->addLine(QStringLiteral(" [Chorus 2] ")), 0);
        QVERIFY(doc().song().lines.isEmpty());
        QVERIFY(!doc().canUndo());
        QCOMPARE(m_editor->pendingSection(),
                 (SectionStart{SectionKind::Chorus, QStringLiteral("Chorus 2")}));
        QVERIFY(m_editor->addLine(QStringLiteral("sing it low")));
        QCOMPARE(doc().song().lines[0].sectionStart,
                 (SectionStart{SectionKind::Chorus, QStringLiteral("Chorus 2")}));
        QVERIFY(!m_editor->pendingSection());
        // Two signals: one when the heading was stored, one when the next line took it.
        QCOMPARE(pending.count(), 2);
        QVERIFY(m_editor->addLine(QStringLiteral("Intro: C G")));
        QCOMPARE(doc().song().lines[1].lyrics, QStringLiteral("Intro: C G"));
        QVERIFY(!doc().song().lines[1].sectionStart);
        // Dropped by hand, or by another song.
        QCOMPARE(m_editor->addLine(QStringLiteral("Bridge:")), 0);
        QCOMPARE(m_editor->pendingSection()->kind, SectionKind::Bridge);
        // A blank line (a stanza break) leaves it waiting for the words.
        QCOMPARE(m_editor->addLine(QString()), 1);
        QVERIFY(!doc().song().lines.constLast().sectionStart);
        QCOMPARE(m_editor->pendingSection()->kind, SectionKind::Bridge);
        // After a given line, not at the end.
        QCOMPARE(m_editor->addLine(QStringLiteral("under the sun"), 0), 1);
        QCOMPARE(doc().song().lines[1].lyrics, QStringLiteral("under the sun"));
        QCOMPARE(doc().song().lines[1].sectionStart->kind, SectionKind::Bridge);
        // Opening a song drops the waiting heading, which would otherwise land in the new song.
        open(Song());
        QVERIFY(!m_editor->pendingSection());
    }

    void burstOfEditsRestartsOneDebounce()
    {
        for (int i = 0; i < 5; ++i)
            m_editor->addLine(QStringLiteral("line %1").arg(i));
        QCOMPARE(debounce().starts, 5);
        debounce().fire();
        // The build is given the song as it stands when the timer fires, so one job carries all
        // five lines.
        QCOMPARE(m_fakes->sheetBuilder.jobs.size(), 1);
        QCOMPARE(m_fakes->sheetBuilder.jobs[0].song.lines.size(), 5);
    }

    // A slider that moves only previews; its release keeps the work.
    void layoutSlidersPreviewThenAutosave()
    {
        open(songOf({"la"}));
        const int starts = debounce().starts;
        doc().moveLyricsFontSize(16);
        doc().moveLyricsFontSize(17);
        QCOMPARE(debounce().starts, starts + 2);
        // recovered flushes first, so finding nothing means the moves never asked for an autosave,
        // not that one was still waiting.
        QVERIFY(!recovered());
        doc().finishLayoutMove();
        QCOMPARE(recovered()->song.layout.lyricsFontSize, 17.0);
        // The recovery file also remembers which file the song came from, so a restore can go back
        // to it.
        QCOMPARE(recovered()->filePath, std::optional<QString>(path("fixture.plx")));
        debounce().fire();
        QCOMPARE(m_fakes->sheetBuilder.jobs.last().settings.fontSize, 17.0);
    }

    // Work in its file needs no recovery file; the next edit brings it back.
    void saveRemovesTheRecoveryFile()
    {
        m_editor->addLine(QStringLiteral("la"));
        QVERIFY(recovered());
        const QString target = path(QStringLiteral("song.plx"));
        m_fakes->fileDialogs.answers = {target};
        files().saveFileAs();
        QVERIFY(!recovered());
        m_editor->addLine(QStringLiteral("more"));
        QCOMPARE(recovered()->filePath, std::optional<QString>(target));
        QCOMPARE(recovered()->song.lines.size(), 2);
        // No dialog answer is left in the queue, so this save can only work by writing to the path
        // chosen above.
        files().saveFile();
        QVERIFY(!recovered());
        // Left: the window's lock, and which file it has open (for the
        // other windows).
        const QString id = m_editor->recoverySlot().id();
        // entryList sorts by name, so the lock comes before the open marker. The .plxr file with
        // the song is gone.
        QCOMPARE(QDir(m_fakes->recovery.path()).entryList(QDir::Files),
                 (QStringList{id + ".lock", id + ".open"}));
        QCOMPARE(readWholeFile(m_fakes->recovery.filePath(id + ".open")).bytes,
                 QFile::encodeName(target));
    }

    // Imported lyrics come through the debounce, not the first preview.
    void importCancelsTheFirstPreview()
    {
        writeFile(QStringLiteral("in.txt"), "One\nTwo\n");
        m_fakes->fileDialogs.answers = {path(QStringLiteral("in.txt"))};
        files().importLyricsTxt();
        QCOMPARE(doc().song().lines.size(), 2);
        QVERIFY(!firstPreview().active);
        QVERIFY(debounce().active);
    }

    // Two instances with unsaved songs both end without closing (killed):
    // the next start offers both, newest first; an instance still running
    // is never offered.
    void everyEndedInstanceIsOffered()
    {
        auto first = newInstance();
        first->document().addLine(QStringLiteral("the first window's song"));
        first->document().setTitle(QStringLiteral("First"));
        auto second = newInstance();
        second->document().addLine(QStringLiteral("the second window's song"));
        // Both songs are put on disk now, so the empty offer below can only come from the
        // instances being alive.
        second->flushRecovery();
        first->flushRecovery();
        // Offered from a third instance while both still run: nothing.
        QVERIFY(!m_editor->offerRecovery(true));
        QVERIFY(m_fakes->prompts.recoveryQuestions.isEmpty());
        // The note comes from passing true: a user who asked for the recovery is told when there
        // is nothing to offer.
        QCOMPARE(m_fakes->prompts.notes.size(), 1);

        first.reset(); // killed
        QVERIFY(!m_editor->offerRecovery());
        // No recovery answer is queued, so the prompt replies "later" and the song stays on offer
        // for the next call.
        QCOMPARE(m_fakes->prompts.recoveryQuestions.size(), 1);
        QCOMPARE(m_fakes->prompts.recoveryQuestions[0].size(), 1);
        QCOMPARE(m_fakes->prompts.recoveryQuestions[0][0].title, QString("First"));
        QCOMPARE(m_fakes->prompts.recoveryQuestions[0][0].lineCount, 1);

        second.reset();
        QVERIFY(!m_editor->offerRecovery());
        const QList<RecoverableSong> offered = m_fakes->prompts.recoveryQuestions.last();
        QCOMPARE(offered.size(), 2);
        // Newest first. Equal times are allowed, since both files may be written within the same
        // moment.
        QVERIFY(offered[0].savedAt >= offered[1].savedAt);
        QVERIFY(offered[0].savedAt.isValid());
    }

    // Escape (or closing the question) is "later": the songs stay and are
    // offered at the next start, whatever happens meanwhile.
    void unansweredQuestionKeepsTheWork()
    {
        {
            auto ended = newInstance();
            // There is no flush here: the work has reached the recovery file by the time the
            // instance is gone.
            ended->document().addLine(QStringLiteral("typed before the crash"));
        }
        m_fakes->prompts.recoveryAnswers = {answer(RecoveryAnswer::Choice::Later)};
        QVERIFY(!m_editor->offerRecovery());
        m_editor->addLine(QStringLiteral("one edit in the new window"));
        // The yes goes through askToSave and means closing without saving, so this window's own
        // edit is let go.
        m_fakes->prompts.answers = {true};
        QVERIFY(m_editor->confirmClose());
        m_editor = newInstance();
        QVERIFY(!m_editor->offerRecovery());
        QCOMPARE(m_fakes->prompts.recoveryQuestions.size(), 2);
        QCOMPARE(m_fakes->prompts.recoveryQuestions[1].size(), 1);
        QCOMPARE(m_fakes->prompts.recoveryQuestions[1][0].lineCount, 1);
    }

    void discardRemovesEveryOffer()
    {
        // Each instance is a temporary that dies at the end of its statement, which leaves two
        // ended instances behind.
        for (int i = 0; i < 2; ++i)
            newInstance()->document().addLine(QStringLiteral("lost %1").arg(i));
        m_fakes->prompts.recoveryAnswers = {answer(RecoveryAnswer::Choice::Discard)};
        QVERIFY(!m_editor->offerRecovery());
        QCOMPARE(m_fakes->prompts.recoveryQuestions.last().size(), 2);
        m_editor = newInstance();
        QVERIFY(!m_editor->offerRecovery(true));
        QCOMPARE(m_fakes->prompts.recoveryQuestions.size(), 1);
        QCOMPARE(QDir(m_fakes->recovery.path()).entryList({"*.plxr"}, QDir::Files).size(), 0);
    }

    // Restore All: the first song opens in this untouched window (unsaved,
    // with its file), the other in a window of its own, which restores it.
    void restoreAllOpensOneHereAndTheRestInNewWindows()
    {
        const QString file = path(QStringLiteral("recovered.plx"));
        QVERIFY(writeFileAtomically(file, songToJsonText(songOf({"saved"}))).isEmpty());
        QString laterId;
        {
            auto older = newInstance();
            older->document().addLine(QStringLiteral("the older song"));
            // The file has to exist before its time can be set, and nothing may be left to write
            // afterwards, as a later write would set the time back to now.
            older->flushRecovery();
            laterId = older->recoverySlot().id();
            // Written an hour ago, so the order is known.
            const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
            QCOMPARE(
                ::utimensat(AT_FDCWD,
                            QFile::encodeName(recoveryFolder().songFilePath(laterId)).constData(),
                            hourAgo, 0),
                0);
        }
        {
            auto newer = newInstance();
            QVERIFY(newer->files().openPath(file));
            newer->document().addLine(QStringLiteral("typed before the crash"));
        }
        m_fakes->prompts.recoveryAnswers = {answer(RecoveryAnswer::Choice::Restore)};
        // The newer song comes first in the list, so it is the one taken into this window; the
        // older one goes to the launcher.
        QVERIFY(m_editor->offerRecovery());
        QCOMPARE(doc().song().lines.size(), 2);
        QCOMPARE(doc().song().lines[1].lyrics, QString("typed before the crash"));
        QVERIFY(doc().hasUnsavedChanges());
        QCOMPARE(files().currentFilePath(), std::optional<QString>(file));
        // The work is now this instance's.
        QCOMPARE(recovered()->song, doc().song());
        // The launcher only gets the id. The new window reads the song itself from the recovery
        // folder they share.
        QCOMPARE(m_fakes->launcher.opened, QStringList{laterId});

        // The window opened for the other one claims and restores it.
        auto window = newInstance();
        QVERIFY(window->restoreRecovered(laterId));
        QCOMPARE(window->document().song().lines[0].lyrics, QString("the older song"));
        QVERIFY(window->document().hasUnsavedChanges());
        // A second claim fails, as the song now belongs to this window; otherwise the same work
        // could be restored twice.
        QVERIFY(!window->restoreRecovered(laterId));
        // Nothing is left over to offer.
        auto another = newInstance();
        // m_editor and window are both still alive, so their recovery files do not count as left
        // behind.
        QVERIFY(!another->offerRecovery());
        QCOMPARE(m_fakes->prompts.recoveryQuestions.size(), 1);
    }

    // A song given on the command line stays open; what is chosen opens in
    // new windows, and what is not chosen stays for later.
    void restoringBesideAnOpenSong()
    {
        QStringList ids;
        for (int i = 0; i < 2; ++i) {
            auto ended = newInstance();
            ended->document().addLine(QStringLiteral("song %1").arg(i));
            ended->flushRecovery();
            // Both ids are kept because the two files are written close together, and which one is
            // listed second is not certain.
            ids.append(ended->recoverySlot().id());
        }
        open(songOf({"given on the command line"}));
        m_fakes->prompts.recoveryAnswers = {answer(RecoveryAnswer::Choice::Restore, {1})};
        QVERIFY(m_editor->offerRecovery());
        QCOMPARE(doc().song().lines[0].lyrics, QString("given on the command line"));
        // This window already has a song, so even a single restored one opens elsewhere.
        QCOMPARE(m_fakes->launcher.opened.size(), 1);
        QVERIFY(ids.contains(m_fakes->launcher.opened[0]));
        // Held in a variable so that it stays alive through the next offer; once destroyed without
        // a close, its song would count as left behind again.
        const auto window = newInstance();
        QVERIFY(window->restoreRecovered(m_fakes->launcher.opened[0]));
        // The one not chosen is offered again (the restored one is live).
        QVERIFY(!newInstance()->offerRecovery());
        QCOMPARE(m_fakes->prompts.recoveryQuestions.last().size(), 1);
    }

    // A clean close (saved, or the changes knowingly discarded) leaves
    // nothing to offer.
    void cleanCloseLeavesNothing()
    {
        m_editor->addLine(QStringLiteral("let go"));
        m_fakes->prompts.answers = {true};
        // This call is what makes the end a clean one. Destroying the editor without it would
        // leave the song in the recovery folder, as the tests above do on purpose.
        QVERIFY(m_editor->confirmClose());
        m_editor = newInstance();
        QVERIFY(!m_editor->offerRecovery());
        QVERIFY(m_fakes->prompts.recoveryQuestions.isEmpty());
    }

    // What an earlier version autosaved into the preferences is offered too.
    void legacyAutosaveIsOffered()
    {
        m_fakes->preferences.setText(SongAutosave::legacySongKey,
                                     QString::fromUtf8(songToJsonText(songOf({"from before"}))));
        // The flag is stored as text, not as a bool, so it is written and read through the text
        // calls.
        m_fakes->preferences.setText(SongAutosave::legacyUnsavedKey, QStringLiteral("true"));
        m_editor = newInstance();
        m_fakes->prompts.recoveryAnswers = {answer(RecoveryAnswer::Choice::Restore)};
        QVERIFY(m_editor->offerRecovery());
        QCOMPARE(doc().song().lines[0].lyrics, QString("from before"));
        // Turned off once the song is taken over, so the same autosave does not pass for unsaved
        // work at the next start.
        QCOMPARE(m_fakes->preferences.textValue(SongAutosave::legacyUnsavedKey),
                 std::optional<QString>("false"));
    }

    // A link planted in the recovery folder is replaced, never written
    // through.
    void recoveryFilesNeverFollowLinks()
    {
        const QString victim = path(QStringLiteral("victim.txt"));
        writeFile(QStringLiteral("victim.txt"), "precious");
        // The link sits where this slot's song file will be written. A plain open for writing
        // would follow it and overwrite the victim.
        QVERIFY(QFile::link(victim, recoveryFolder().songFilePath(m_editor->recoverySlot().id())));
        m_editor->addLine(QStringLiteral("la"));
        QVERIFY(recovered());
        QCOMPARE(readWholeFile(victim).bytes, QByteArray("precious"));
    }

    void aCancelledCloseKeepsTheWork()
    {
        m_editor->addLine(QStringLiteral("kept"));
        m_fakes->prompts.answers = {false};
        QVERIFY(!m_editor->confirmClose());
        QVERIFY(doc().hasUnsavedChanges());
        QVERIFY(recovered());
    }

    void randomizeAsksFirst()
    {
        m_editor->randomizeAllChords(); // no chords: no question
        QVERIFY(m_fakes->prompts.questions.isEmpty());

        Song song = songOf({"abc"});
        song.lines[0].chords = {{"C", 0}, {"F#m7/C#", 2}};
        open(song);
        m_fakes->prompts.answers = {false};
        const QByteArray before = doc().text();
        m_editor->randomizeAllChords();
        QCOMPARE(m_fakes->prompts.questions.last().title, QString("Randomize All Chords"));
        QCOMPARE(m_fakes->prompts.questions.last().body,
                 QString("Are you sure you want to completely randomize all chords?\n(This will "
                         "ignore any musical key.)"));
        QCOMPARE(m_fakes->prompts.questions.last().confirmLabel, QString("Randomize"));
        // A no leaves the song byte for byte as it was and adds nothing to the undo history.
        QCOMPARE(doc().text(), before);
        QVERIFY(!doc().canUndo());

        m_fakes->prompts.answers = {true};
        m_editor->randomizeAllChords();
        QVERIFY(doc().canUndo());
        // The new symbols are random, so only the position can be checked: the second chord stays
        // on character 2.
        QCOMPARE(doc().song().lines[0].chords[1].charIndex, qint64(2));
    }

    // The key is guessed and offered, never set without a yes.
    void detectKeyOffersTheGuess()
    {
        m_editor->detectKey(); // no chords: a note, no question
        QCOMPARE(m_fakes->prompts.notes,
                 QStringList{"No chord names a note yet, so there is no key to guess."});
        QVERIFY(m_fakes->prompts.questions.isEmpty());

        Song song = songOf({"one", "two"});
        // All four chords belong to G major and equally to E minor; the guess goes to G.
        song.lines[0].chords = {{"Em", 0}, {"C", 1}};
        song.lines[1].chords = {{"D", 0}, {"G", 2}};
        open(song);
        m_fakes->prompts.answers = {false};
        m_editor->detectKey();
        QCOMPARE(m_fakes->prompts.questions.last().title, QString("Detect Key"));
        QCOMPARE(m_fakes->prompts.questions.last().body,
                 QString("The chords suggest G major. Set the song's key to G?"));
        QVERIFY(!doc().song().key && !doc().canUndo());

        m_fakes->prompts.answers = {true};
        m_editor->detectKey();
        QCOMPARE(doc().song().key->name(), QString("G"));
        QVERIFY(doc().canUndo());
        m_editor->detectKey();
        QCOMPARE(m_fakes->prompts.notes.last(),
                 QString("The chords suggest G major, the key the song is in."));
    }

    // Numbers without a key: the user is offered the key the chords
    // suggest, and the view changes only with a key.
    void degreesAskForAKey()
    {
        Song song = songOf({"one"});
        song.lines[0].chords = {{"G", 0}, {"C", 1}, {"D", 2}, {"Em", 3}};
        open(song);
        m_fakes->prompts.answers = {false};
        m_editor->showChordsAs(ChordView::Roman);
        QCOMPARE(m_fakes->prompts.questions.last().title, QString("Roman Numerals Need a Key"));
        QCOMPARE(doc().chordView(), ChordView::Letters);
        QVERIFY(!doc().canUndo());
        m_fakes->prompts.answers = {true};
        // One yes does both: it sets the key the chords suggest and switches to the view that was
        // asked for.
        m_editor->showChordsAs(ChordView::Numbers);
        QCOMPARE(doc().song().key->name(), QString("G"));
        QCOMPARE(doc().chordView(), ChordView::Numbers);
        // Em stands on the sixth step of G major (G, A, B, C, D, E), so it reads 6m as a number
        // and vi as a numeral.
        QCOMPARE(doc().shownChord("Em"), QString("6m"));
        QCOMPARE(doc().chordSymbols(), (QStringList{"G", "C", "D", "Em"})); // dropped as letters
        const qsizetype asked = m_fakes->prompts.questions.size();
        m_editor->showChordsAs(ChordView::Roman); // a key now: no question
        QCOMPARE(m_fakes->prompts.questions.size(), asked);
        QCOMPARE(doc().shownChord("Em"), QString("vi"));
        doc().undo(); // the key: letters again, the view kept for later
        QCOMPARE(doc().shownChord("Em"), QString("Em"));
        QCOMPARE(doc().chordView(), ChordView::Roman);
    }

    void capoShapesArePreviewedAndRemembered()
    {
        Song song = songOf({"abc"});
        song.lines[0].chords = {{"Bb", 0}};
        // With the capo at 3 a sounding Bb is played as a G shape, three semitones lower.
        song.capo = 3;
        open(song);
        // Under a capo the sheet prints the shapes unless told otherwise.
        debounce().fire();
        QVERIFY(!m_fakes->sheetBuilder.jobs.isEmpty());
        QVERIFY(m_fakes->sheetBuilder.jobs.last().settings.capoShapes);
        doc().setChordView(ChordView::Sounding);
        QCOMPARE(m_fakes->preferences.textValue(ChordEditorController::chordViewKey),
                 std::optional<QString>("sounding"));
        debounce().fire();
        QVERIFY(!m_fakes->sheetBuilder.jobs.last().settings.capoShapes);
        // Numbers are counted in the song's key, on the sheet as on the cards.
        doc().setKey(MusicalKey::fromName(u"Bb"));
        doc().setChordView(ChordView::Numbers);
        debounce().fire();
        QCOMPARE(m_fakes->sheetBuilder.jobs.last().settings.chordNames, ChordNames::Numbers);
        QVERIFY(m_fakes->sheetBuilder.jobs.last().settings.capoShapes);
        QCOMPARE(doc().shownChord("Bb"), QString("1"));
    }

    void chordBuilderHistoryAndPalette()
    {
        ChordBuilderState builder;
        QCOMPARE(builder.currentChord(), QString("C"));
        builder.root = QStringLiteral("F#");
        builder.type = QStringLiteral("m7");
        // The bass carries its own slash, so the chord is the three parts joined as they are, and
        // the empty type below needs no special case.
        builder.bass = QStringLiteral("/C#");
        QCOMPARE(builder.currentChord(), QString("F#m7/C#"));
        builder.type.clear();
        QCOMPARE(builder.currentChord(), QString("F#/C#"));
        QCOMPARE(ChordBuilderState::rootOptions().size(), 17);
        QCOMPARE(ChordBuilderState::typeOptions().size(), 18);
        QCOMPARE(ChordBuilderState::bassOptions().size(), 18);

        // Twenty-one chords go into a list of twenty, newest first: C20 leads and C0, the oldest,
        // falls out.
        for (int i = 0; i < 21; ++i)
            builder.addToHistory(QStringLiteral("C%1").arg(i));
        QCOMPARE(builder.history().size(), 20);
        QCOMPARE(builder.history().first(), QString("C20"));
        QVERIFY(!builder.history().contains(QStringLiteral("C0")));
        // C5 is still in the list, so adding it again moves it to the front instead of storing it
        // twice.
        builder.addToHistory(QStringLiteral("C5"));
        QCOMPARE(builder.history().first(), QString("C5"));
        QCOMPARE(builder.history().count(QStringLiteral("C5")), 1);

        ChordBuilderState fresh;
        fresh.addToHistory(QStringLiteral("G"));
        fresh.addToHistory(QStringLiteral("Am"));
        // History comes first, newest to oldest, then the given chords in their order. G is in
        // both and appears once, at its history place.
        QCOMPARE(fresh.paletteChords({"D", "G", "E"}), (QStringList{"Am", "G", "D", "E"}));
        QCOMPARE(ChordBuilderState().paletteChords({}), QStringList());
    }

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
        // Redo answers to Ctrl+Shift+Z and to Ctrl+Y; adding Shift to the second makes it neither.
        QTest::newRow("Ctrl+Shift+Y")
            << int(Qt::Key_Y) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << false
            << 2;
        QTest::newRow("Ctrl+Alt+Z still undoes")
            << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::AltModifier) << false << true << 1;
        QTest::newRow("plain Z") << int(Qt::Key_Z) << int(Qt::NoModifier) << false << false << 2;
        // Holding the keys down must not run back through the whole history, so repeats are left
        // unhandled.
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
            doc().addLine(QString::fromLatin1(text));
        doc().undo();
        UndoShortcutFilter filter(doc());
        const QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(),
                              autoRepeat);
        QCOMPARE(filter.handleKeyEvent(press), handled);
        QCOMPARE(doc().song().lines.size(), lines);
        // The release of the same keys is not handled either, or one stroke could undo twice.
        const QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(!filter.handleKeyEvent(release));
    }

    void settingsStoreWritesTextsInTheBackground()
    {
        QTemporaryDir settingsDir;
        // Points user settings at the temporary folder. It has to come before any store opens, or
        // the test would work on the real settings of whoever runs it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        {
            SettingsPreferencesStore store;
            store.setBool(darkModeKey, true);
            // All hundred writes go to one key; however they are spread over the background
            // writer, the last one must win.
            for (int i = 0; i < 100; ++i)
                store.setText(SongAutosave::legacySongKey, QStringLiteral("song %1").arg(i));
        } // waits for the writer
        SettingsPreferencesStore reopened;
        QCOMPARE(reopened.boolValue(darkModeKey), std::optional<bool>(true));
        // Read with plain QSettings, past the store, to show that the text reached the file
        // itself.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "plimsy",
                           "plimsy-chord-maker");
        QCOMPARE(settings.value(SongAutosave::legacySongKey).toString(), QString("song 99"));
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
        QTest::newRow("a link to a file") << "file link" << true;
        QTest::newRow("a link made while running") << "late link" << true;
        // Content that makes no sense is not set aside: the store works on under that name, and no
        // .unusable entry appears.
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
        // Someone else's file (as root: any file) that a link points at.
        const QString victim = settingsDir.filePath(QStringLiteral("victim.conf"));
        QVERIFY(writeFileAtomically(victim, "precious").isEmpty());
        const QByteArray native = QFile::encodeName(file);
        if (kind == u"folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (kind == u"pipe") {
            // Opening a pipe for reading normally blocks until a writer comes, so a store that
            // simply opened it would hang the test.
            QCOMPARE(mkfifo(native.constData(), 0600), 0);
        } else if (kind == u"device link") {
            // /dev/zero never ends, so reading it to the end would not return.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        } else if (kind == u"file link") {
            QVERIFY(QFile::link(victim, file));
        } else if (kind == u"late link") {
            // Made below, once the store is open.
        } else {
            QFile contents(file);
            QVERIFY(contents.open(QIODevice::WriteOnly));
            // One byte over the limit is enough to be set aside, and resize gets there without
            // writing any content.
            if (kind == u"huge")
                QVERIFY(contents.resize(SettingsPreferencesStore::maxSettingsFileBytes + 1));
            else
                contents.write("\x01\x02[[[not=an ini\n\xff\xfe");
        }
        {
            SettingsPreferencesStore store;
            // Whatever stood at the path, the store starts as if there were no settings. Getting
            // this far also shows that its constructor did not hang on the pipe or the device.
            QCOMPARE(store.boolValue(darkModeKey), std::nullopt);
            // The store has looked at the path by now and found nothing there, so the link can
            // still be made; the writes below have to deal with it.
            if (kind == u"late link")
                QVERIFY(QFile::link(victim, file));
            store.setBool(darkModeKey, true);
            store.setText(SongAutosave::legacySongKey, QStringLiteral("a song"));
        }
        SettingsPreferencesStore reopened;
        QCOMPARE(reopened.boolValue(darkModeKey), std::optional<bool>(true));
        QCOMPARE(reopened.textValue(SongAutosave::legacySongKey), std::optional<QString>("a song"));
        // System is needed to list pipes and links to devices, which entryList would otherwise
        // leave out.
        const QStringList aside = QFileInfo(file).dir().entryList(
            {QFileInfo(file).fileName() + QStringLiteral(".unusable-*")},
            QDir::AllEntries | QDir::System | QDir::Hidden);
        QCOMPARE(aside.size(), setAside ? 1 : 0);
        // What is moved aside is the link, not the thing it points to.
        QVERIFY(QFileInfo::exists(QStringLiteral("/dev/zero")));
        QCOMPARE(readWholeFile(victim).bytes, QByteArray("precious"));
        QVERIFY(!QFileInfo(file).isSymLink());
    }

    // While a dialog is open, Ctrl+Z is the dialog's: the song stays.
    void undoShortcutLeavesTheSongAloneUnderADialog()
    {
        doc().addLine(QStringLiteral("kept"));
        UndoShortcutFilter filter(doc());
        QWindow dialog;
        // The filter sits on the dialog itself, so the key event reaches it both times and the
        // difference below comes from the modal state alone.
        dialog.installEventFilter(&filter);
        // Modality has to be set before show, as a change on a visible window has no effect until
        // it is hidden and shown again.
        dialog.setModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QGuiApplication::modalWindow() == &dialog);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::sendEvent(&dialog, &press);
        QCOMPARE(doc().song().lines.size(), 1);
        dialog.hide();
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::sendEvent(&dialog, &again);
        QCOMPARE(doc().song().lines.size(), 0);
    }

    void undoShortcutWithEmptyHistoryIsStillHandled()
    {
        UndoShortcutFilter filter(doc());
        const QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        // Handled even though nothing changes: returning true keeps the key from travelling on to
        // whatever has the focus.
        QVERIFY(filter.handleKeyEvent(press));
        QCOMPARE(doc().song(), Song());
    }
};

QTEST_MAIN(TestChordEditorController)
#include "tst_chord_editor_controller.moc"
