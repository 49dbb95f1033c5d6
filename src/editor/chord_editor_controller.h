#pragma once

#include "model/song_section.h"
#include "platform/editor_platform.h"

#include <memory>
#include <optional>
#include <QObject>

namespace plimsy {

enum class ChordView;
class ChordProText;
class DiskChangeWatch;
class FileCommands;
class OpenFileRegistry;
class FindReplace;
class SectionCommands;
class HeaderEditing;
class LineCommands;
class PreviewScheduler;
class RecoverySlot;
class SongAutosave;
class SongDocument;
class SongRecovery;

// The editor without widgets, put together from its parts: the song document
// (song, history, edits), the file commands, the preview scheduler, the
// header's edit state and the autosave. It wires them so that every edit is
// autosaved and previewed, and holds the few commands that need more than
// one part. Each widget takes only the part it uses.
class RecentFiles;
class ChordEditorController : public QObject
{
    Q_OBJECT

public:
    // The chord view, a preference: "letters", "sounding", "numbers" or
    // "roman" (an older "shapes" reads as letters, which are the shapes
    // under a capo).
    static inline const QString chordViewKey = QStringLiteral("plimsy_chord_view");

    explicit ChordEditorController(EditorPlatform platform, QObject *parent = nullptr);
    ~ChordEditorController() override;

    SongDocument &document() { return *m_document; }
    const SongDocument &document() const { return *m_document; }
    FileCommands &files() { return *m_files; }
    RecentFiles &recentFiles() { return *m_recentFiles; }
    DiskChangeWatch &diskWatch() { return *m_diskWatch; }
    const FileCommands &files() const { return *m_files; }
    PreviewScheduler &preview() { return *m_preview; }
    const PreviewScheduler &preview() const { return *m_preview; }
    HeaderEditing &header() { return *m_header; }
    const HeaderEditing &header() const { return *m_header; }
    LineCommands &lineCommands() { return *m_lineCommands; }
    FindReplace &findReplace() { return *m_findReplace; }
    SectionCommands &sectionCommands() { return *m_sectionCommands; }
    ChordProText &chordProText() { return *m_chordProText; }

    // Adds what was typed in the input field after line `after` (at the end
    // when -1): a blank text is a blank line (a stanza break), a text longer
    // than a line is cut at word boundaries into several. Answers how many
    // lines went in. The input keeps the keyboard for the next line. A
    // heading ("[Chorus]", "Verse 2:") adds no line: the next line with
    // words starts a section under it.
    int addLine(const QString &inputText, int after = -1);
    const std::optional<SectionStart> &pendingSection() const { return m_pendingSection; }
    void clearPendingSection();
    // Asks first ("Randomize All Chords"); nothing happens without chords.
    void randomizeAllChords();
    // Guesses the key from the chords and offers it; the key is set only
    // when the user says so.
    void detectKey();
    // Shows the chords so; numbers and Roman numerals need the song's key,
    // which a song without one is offered to detect first.
    void showChordsAs(ChordView view);

    // The window is closing: answers whether it may. A closing that goes
    // ahead leaves no work to recover (it was saved or knowingly discarded).
    bool confirmClose();

    // Offers the unsaved work of instances no longer running ("Restore 2
    // songs?"): at start and from File > Recover. Answers whether something
    // was restored; with nothing to offer, `sayWhenNone` shows a note.
    bool offerRecovery(bool sayWhenNone = false);
    // Restores one recovery file into this window (a window started for it).
    bool restoreRecovered(const QString &id);
    // This instance's recovery file (its id names it).
    const RecoverySlot &recoverySlot() const { return *m_slot; }
    // Waits until the recovery file holds the latest change.
    void flushRecovery();

signals:
    // Focus back to the new-line input after a line was added.
    void inputFocusRequested();
    void pendingSectionChanged();
    // Another window of the app, asked to open the song this one has open,
    // sent the user here.
    void showRequested();

private:
    EditorPlatform m_platform;
    // Declared in the order they depend on each other, so they go in the
    // reverse order: nothing outlives the document it refers to.
    std::unique_ptr<SongDocument> m_document;
    std::unique_ptr<RecoverySlot> m_slot;
    std::unique_ptr<SongAutosave> m_autosave;
    std::unique_ptr<RecentFiles> m_recentFiles;
    std::unique_ptr<DiskChangeWatch> m_diskWatch;
    std::unique_ptr<OpenFileRegistry> m_openFiles;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<HeaderEditing> m_header;
    std::unique_ptr<LineCommands> m_lineCommands;
    std::unique_ptr<FindReplace> m_findReplace;
    std::unique_ptr<SectionCommands> m_sectionCommands;
    std::unique_ptr<ChordProText> m_chordProText;
    std::unique_ptr<PreviewScheduler> m_preview;
    std::unique_ptr<SongRecovery> m_recovery;
    std::optional<SectionStart> m_pendingSection;
};

} // namespace plimsy
