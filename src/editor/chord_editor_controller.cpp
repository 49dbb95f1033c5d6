/*
 * Builds the editor's parts around one song document and connects their signals, so that a change
 * to the song flows on to the recovery slot and the preview. The commands below follow one
 * pattern: check that there is something to do, ask through the platform's prompts, then change
 * the document, whose signals do the rest. A heading typed on its own is held as a pending section
 * between calls of addLine() until a line with words uses it or another song replaces this one.
 */
#include "chord_editor_controller.h"

#include "chordpro_text.h"
#include "disk_change_watch.h"
#include "file_commands.h"
#include "find_replace.h"
#include "header_editing.h"
#include "interchange/chord_tokens.h"
#include "line_commands.h"
#include "open_file_registry.h"
#include "preview_scheduler.h"
#include "recent_files.h"
#include "recovery_slot.h"
#include "section_commands.h"
#include "song_autosave.h"
#include "song_document.h"
#include "song_recovery.h"
#include "text/white_space.h"
#include "theory/key_detection.h"

#include <QFile>
#include <QPointer>

namespace plimsy {

// Members are initialised in the order the header declares them, whatever order is written here,
// and many take references to earlier ones: m_sectionCommands dereferences m_lineCommands, and
// m_recovery needs the slot, the document and the file commands. A new part must be declared after
// all those it is given.
ChordEditorController::ChordEditorController(EditorPlatform platform, QObject *parent)
    : QObject(parent), m_platform(platform), m_document(std::make_unique<SongDocument>()),
      m_slot(std::make_unique<RecoverySlot>(RecoveryFolder(m_platform.recoveryFolder))),
      m_autosave(std::make_unique<SongAutosave>(*m_slot, *m_document)),
      m_recentFiles(std::make_unique<RecentFiles>(m_platform.preferences)),
      m_diskWatch(std::make_unique<DiskChangeWatch>(m_platform.fileWatcher)),
      m_openFiles(std::make_unique<OpenFileRegistry>(
          m_slot->folder(), m_slot->isActive() ? m_slot->id() : QString())),
      m_files(std::make_unique<FileCommands>(*m_document, m_platform.fileDialogs,
                                             m_platform.prompts, m_platform.printer)),
      m_header(std::make_unique<HeaderEditing>(*m_document)),
      m_lineCommands(std::make_unique<LineCommands>(*m_document, m_platform.prompts)),
      m_findReplace(std::make_unique<FindReplace>(*m_document, m_platform.prompts)),
      m_sectionCommands(std::make_unique<SectionCommands>(*m_document, *m_lineCommands)),
      m_chordProText(std::make_unique<ChordProText>(*m_document, m_platform.timers)),
      m_recovery(std::make_unique<SongRecovery>(*m_slot, *m_document, *m_files, m_platform.prompts,
                                                m_platform.instances))
{
    SongAutosave::adoptLegacyAutosave(m_platform.preferences, m_slot->folder());
    // These are borrowed pointers. The three parts are declared before m_files and so are
    // destroyed after it.
    m_files->setRecentFiles(m_recentFiles.get());
    m_files->setDiskWatch(m_diskWatch.get());
    m_files->setOpenFiles(m_openFiles.get());
    // The other windows learn which file this one has open, and can ask it
    // to come forward.
    connect(m_files.get(), &FileCommands::filePathChanged, this,
            [this] { m_openFiles->announce(m_files->currentFilePath()); });
    // Without an active slot the registry was given an empty id above, and no request path is
    // watched.
    if (m_slot->isActive()) {
        const QString request = m_openFiles->showRequestPath();
        // The watcher is the platform's and may outlive us.
        m_platform.showRequests.watch(request, [self = QPointer(this), request] {
            // The guard is tested before the file is touched. Removing the file consumes the
            // request: the signal goes out only if the removal succeeds, so a further notice for a
            // file already gone does nothing.
            if (self && QFile::remove(request))
                emit self->showRequested();
        });
    }
    // A plain pointer is enough here, because m_preview is declared after m_document and is
    // destroyed before it. The two getters read the document when they are called, so a preview
    // shows the song as it is then. The scheduler must exist before the connections below name it.
    const SongDocument *document = m_document.get();
    m_preview = std::make_unique<PreviewScheduler>(
        m_platform.timers, m_platform.sheetBuilder, [document] { return document->sheetSong(); },
        [document] { return document->sheetSettings(); });

    // Every change is autosaved and previewed; a slider that is still
    // moving only previews.
    const auto autosave = [this] { m_autosave->save(m_files->currentFilePath()); };
    connect(m_document.get(), &SongDocument::edited, this, [this, autosave] {
        autosave();
        m_preview->schedule();
    });
    connect(m_document.get(), &SongDocument::layoutMoved, m_preview.get(),
            &PreviewScheduler::schedule);
    connect(m_files.get(), &FileCommands::songOpened, this, [this, autosave] {
        autosave();
        m_preview->schedule();
    });
    // In its file, the work needs no recovery file.
    connect(m_files.get(), &FileCommands::saved, this, autosave);
    // The chord view is the user's way of looking, kept across runs.
    // Letters are the shapes under a capo: an older "shapes" is letters now,
    // as is the older switch for shapes.
    static const QStringList viewNames{"letters", "sounding", "numbers", "roman"};
    // A name's place in viewNames is cast to ChordView here and back again when stored, so the
    // list must keep the order of the enumerators; "roman" is 3. A name not in the list leaves the
    // document's view as it is.
    const std::optional<QString> viewName = m_platform.preferences.textValue(chordViewKey);
    if (viewName && viewNames.contains(*viewName))
        m_document->setChordView(ChordView(viewNames.indexOf(*viewName)));
    // Connected after the stored view has been applied, so that restoring it does not write the
    // preference again.
    connect(m_document.get(), &SongDocument::chordViewChanged, this, [this] {
        m_platform.preferences.setText(chordViewKey,
                                       viewNames.at(qsizetype(m_document->chordView())));
        m_preview->schedule();
    });
    // A part is asked for a print or a page at a time: the next start shows
    // the full sheet again.
    connect(m_document.get(), &SongDocument::sheetPartChanged, m_preview.get(),
            &PreviewScheduler::schedule);
    // A heading typed for one song does not start a section in another.
    connect(m_document.get(), &SongDocument::songReplaced, this,
            &ChordEditorController::clearPendingSection);
    // Imported lyrics reach the preview through the debounce, not the
    // first-preview timer.
    connect(m_files.get(), &FileCommands::importing, m_preview.get(),
            &PreviewScheduler::cancelFirstPreview);
}

ChordEditorController::~ChordEditorController() = default;

int ChordEditorController::addLine(const QString &inputText, int after)
{
    QString rest;
    // Only a heading with nothing after it is held back. One followed by more text goes on to
    // insertTypedLine() as typed.
    const std::optional<QString> heading = ChordTokens::sectionLabel(trimmedText(inputText), &rest);
    if (heading && rest.isEmpty()) {
        // A second heading typed before any words replaces the first.
        m_pendingSection = SectionStart{sectionKindForHeading(*heading), *heading};
        emit pendingSectionChanged();
        emit inputFocusRequested();
        return 0;
    }
    // The new line goes below `after`: 4 gives 5, and 0 gives 1. A negative value becomes -1, the
    // end of the song.
    const int at = after >= 0 ? after + 1 : -1;
    const int added = m_document->insertTypedLine(inputText, at, m_pendingSection);
    // A blank line leaves the section waiting for its first words.
    if (added > 0 && !trimmedText(inputText).isEmpty())
        clearPendingSection();
    emit inputFocusRequested();
    return added;
}

void ChordEditorController::clearPendingSection()
{
    // songReplaced calls this for every new song, so the signal is kept for the times when a
    // section was really waiting.
    if (!m_pendingSection)
        return;
    m_pendingSection.reset();
    emit pendingSectionChanged();
}

void ChordEditorController::randomizeAllChords()
{
    // Tested before the prompt, so the user is not asked about a song with nothing to randomize.
    if (!m_document->song().hasChords())
        return;
    const bool confirmed = m_platform.prompts.confirm(
        {QStringLiteral("Randomize All Chords"),
         QStringLiteral("Are you sure you want to completely randomize all chords?\n(This will "
                        "ignore any musical key.)"),
         QStringLiteral("Randomize"), true, QStringLiteral("Cancel"), QString()});
    if (confirmed)
        m_document->randomizeChords();
}

void ChordEditorController::detectKey()
{
    // The namespace is spelled out because this method's own name hides the free function.
    const std::optional<MusicalKey> guess = plimsy::detectKey(m_document->song());
    if (!guess) {
        m_platform.prompts.showNote(
            QStringLiteral("No chord names a note yet, so there is no key to guess."));
        return;
    }
    const QString named =
        guess->tonic + (guess->minor ? QStringLiteral(" minor") : QStringLiteral(" major"));
    // The song's key is optional: a song without one compares unequal to the guess and goes on to
    // the question below.
    if (m_document->song().key == guess) {
        m_platform.prompts.showNote(
            QStringLiteral("The chords suggest %1, the key the song is in.").arg(named));
        return;
    }
    const bool confirmed = m_platform.prompts.confirm(
        {QStringLiteral("Detect Key"),
         QStringLiteral("The chords suggest %1. Set the song's key to %2?")
             .arg(named, guess->name()),
         QStringLiteral("Set Key"), true, QStringLiteral("Cancel"), QString()});
    if (confirmed)
        m_document->setKey(guess);
}

void ChordEditorController::showChordsAs(ChordView view)
{
    // Only these two views count from a tonic; the others go straight to setChordView() at the
    // end.
    const bool degrees = view == ChordView::Numbers || view == ChordView::Roman;
    if (degrees && !m_document->song().key) {
        const bool detect = m_platform.prompts.confirm(
            {view == ChordView::Numbers ? QStringLiteral("Numbers Need a Key")
                                        : QStringLiteral("Roman Numerals Need a Key"),
             QStringLiteral("The song has no key to count its chords from. Detect the key from "
                            "the chords?"),
             QStringLiteral("Detect Key"), true, QStringLiteral("Cancel"), QString()});
        if (!detect)
            return;
        // Agreeing to detect also agrees to the result, so the guess is set without a second
        // question. Declining, or a song that yields no guess, returns with both key and view
        // unchanged.
        const std::optional<MusicalKey> guess = plimsy::detectKey(m_document->song());
        if (!guess) {
            m_platform.prompts.showNote(
                QStringLiteral("No chord names a note yet, so there is no key to guess."));
            return;
        }
        // The key goes in before the view changes, so that degrees are not asked for while the
        // song still has none.
        m_document->setKey(guess);
    }
    m_document->setChordView(view);
}

bool ChordEditorController::confirmClose()
{
    if (!m_files->confirmDiscardChanges())
        return false;
    // The order matters: the unsaved mark is cleared first, so that the save sees a song with
    // nothing to recover, and flush() then waits for that state to be written. If the user refuses
    // to discard, none of this happens and the recovery file stays useful.
    m_document->setUnsaved(false);
    m_autosave->save(m_files->currentFilePath());
    m_slot->flush();
    return true;
}

bool ChordEditorController::offerRecovery(bool sayWhenNone)
{
    const SongRecovery::Outcome outcome = m_recovery->offer();
    // The note is only for an empty search. Any other outcome short of a restore answers false
    // without a word.
    if (outcome == SongRecovery::Outcome::NothingToOffer && sayWhenNone)
        m_platform.prompts.showNote(
            QStringLiteral("No unsaved songs from other windows are waiting to be restored."));
    return outcome == SongRecovery::Outcome::Restored;
}

bool ChordEditorController::restoreRecovered(const QString &id)
{
    // The id may have been listed some time ago, and another window can have taken or discarded
    // the work since, so failure is an ordinary result and is told to the user.
    if (m_recovery->restore(id))
        return true;
    m_platform.prompts.showNote(
        QStringLiteral("That song was restored elsewhere or discarded meanwhile."));
    return false;
}

void ChordEditorController::flushRecovery()
{
    m_slot->flush();
}

} // namespace plimsy
