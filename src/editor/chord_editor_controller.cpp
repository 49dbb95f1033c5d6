#include "chord_editor_controller.h"

#include "file_commands.h"
#include "header_editing.h"
#include "preview_scheduler.h"
#include "song_autosave.h"
#include "song_document.h"
#include "theory/key_detection.h"

namespace plimsy {

ChordEditorController::ChordEditorController(EditorPlatform platform, QObject *parent)
    : QObject(parent), m_platform(platform), m_document(std::make_unique<SongDocument>()),
      m_autosave(std::make_unique<SongAutosave>(m_platform.preferences, *m_document)),
      m_files(std::make_unique<FileCommands>(*m_document, m_platform.fileDialogs,
                                             m_platform.prompts, m_platform.printer)),
      m_header(std::make_unique<HeaderEditing>(*m_document))
{
    const SongDocument *document = m_document.get();
    m_preview = std::make_unique<PreviewScheduler>(
        m_platform.timers, m_platform.sheetBuilder,
        [document]() -> const Song & { return document->song(); },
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
    connect(m_files.get(), &FileCommands::saved, this, [this, autosave](bool pathChanged) {
        // A new file: the autosave now belongs to it.
        if (pathChanged)
            autosave();
        else
            m_autosave->saveUnsavedMark();
    });
    // Showing capo shapes is the user's way of looking, kept across runs.
    m_document->setShowCapoShapes(m_platform.preferences.boolValue(capoShapesKey).value_or(false));
    connect(m_document.get(), &SongDocument::chordViewChanged, this, [this] {
        m_platform.preferences.setBool(capoShapesKey, m_document->capoShapesWanted());
        m_preview->schedule();
    });
    // Imported lyrics reach the preview through the debounce, not the
    // first-preview timer.
    connect(m_files.get(), &FileCommands::importing, m_preview.get(),
            &PreviewScheduler::cancelFirstPreview);
}

ChordEditorController::~ChordEditorController() = default;

bool ChordEditorController::addLine(const QString &inputText)
{
    if (!m_document->addLine(inputText))
        return false;
    emit inputFocusRequested();
    return true;
}

void ChordEditorController::randomizeAllChords()
{
    if (!m_document->song().hasChords())
        return;
    const bool confirmed = m_platform.prompts.confirm(
        {QStringLiteral("Randomize All Chords"),
         QStringLiteral("Are you sure you want to completely randomize all chords?\n(This will "
                        "ignore any musical key.)"),
         QStringLiteral("Randomize"), true});
    if (confirmed)
        m_document->randomizeChords();
}

void ChordEditorController::detectKey()
{
    const std::optional<MusicalKey> guess = plimsy::detectKey(m_document->song());
    if (!guess) {
        m_platform.prompts.showNote(
            QStringLiteral("No chord names a note yet, so there is no key to guess."));
        return;
    }
    const QString named =
        guess->tonic + (guess->minor ? QStringLiteral(" minor") : QStringLiteral(" major"));
    if (m_document->song().key == guess) {
        m_platform.prompts.showNote(
            QStringLiteral("The chords suggest %1, the key the song is in.").arg(named));
        return;
    }
    const bool confirmed = m_platform.prompts.confirm(
        {QStringLiteral("Detect Key"),
         QStringLiteral("The chords suggest %1. Set the song's key to %2?")
             .arg(named, guess->name()),
         QStringLiteral("Set Key"), true});
    if (confirmed)
        m_document->setKey(guess);
}

bool ChordEditorController::confirmClose()
{
    if (!m_files->confirmDiscardChanges())
        return false;
    m_document->setUnsaved(false);
    m_autosave->saveUnsavedMark();
    return true;
}

bool ChordEditorController::hasRecoverableSong() const
{
    return m_autosave->recoveryPending();
}

bool ChordEditorController::offerRecovery()
{
    if (!m_autosave->recoveryPending())
        return false;
    auto recoverable = m_autosave->recoverable();
    const bool restore =
        recoverable &&
        m_platform.prompts.confirm({QStringLiteral("Restore song"),
                                    QStringLiteral("Restore the song you were working on?"),
                                    QStringLiteral("Restore"), true, QStringLiteral("Discard")});
    m_autosave->recoveryAnswered();
    if (!restore) {
        m_autosave->saveUnsavedMark();
        return false;
    }
    m_files->adopt(std::move(recoverable->song), std::move(recoverable->filePath), true);
    return true;
}

} // namespace plimsy
