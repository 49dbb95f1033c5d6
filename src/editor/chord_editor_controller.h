#pragma once

#include "model/song.h"
#include "platform/editor_platform.h"
#include "preview_scheduler.h"
#include "sheet/pdf_layout_settings.h"
#include "song_history.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <QLoggingCategory>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(lcChordEditor)

namespace plimsy {

// The editor's state and commands, without widgets: the one song of the run,
// the undo history, the current file, the unsaved mark, the editor's copies
// of the layout values and the header editing flags. Every song edit takes
// one road: snapshot the song as it was, change it, then songModified()
// (unsaved mark, autosave, preview debounce). Views listen to the signals and
// update only what changed.
class ChordEditorController : public QObject
{
    Q_OBJECT

public:
    static inline const QString darkModeKey = QStringLiteral("dark_mode");
    static inline const QString autosaveKey = QStringLiteral("plimsy_chord_song");
    // Beside the autosave: whether it holds work that is in no file (a run
    // that crashed, or ended with changes not discarded), and its file.
    static inline const QString autosaveUnsavedKey = QStringLiteral("plimsy_chord_song_unsaved");
    static inline const QString autosavePathKey = QStringLiteral("plimsy_chord_song_path");

    explicit ChordEditorController(EditorPlatform platform, QObject *parent = nullptr);
    ~ChordEditorController() override;

    const Song &song() const { return m_song; }
    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }
    const std::optional<QString> &currentFilePath() const { return m_currentFilePath; }
    // The last piece of the current path after any slash or backslash.
    QString currentFileName() const;
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    const SongHistory &history() const { return m_history; }

    // The layout values that previews, prints and the panel use: the song's
    // own, held once, brought into range (a file may hold any number).
    double lyricsFontSize() const
    {
        return PdfLayoutSettings::clampedFontSize(m_song.lyricsFontSize);
    }
    double lineSpacing() const { return PdfLayoutSettings::clampedLineSpacing(m_song.lineSpacing); }
    int marginPreset() const { return int(std::clamp<qint64>(m_song.marginPreset, 0, 2)); }
    bool twoColumns() const { return m_song.twoColumns; }

    bool editingTitle() const { return m_editingTitle; }
    bool editingLyricist() const { return m_editingLyricist; }
    bool editingComposer() const { return m_editingComposer; }

    // --- Preview ---------------------------------------------------------------
    // When the preview is built and what it shows.
    PreviewScheduler &preview() { return *m_preview; }
    const PreviewScheduler &preview() const { return *m_preview; }
    // The settings of every preview and print: the editor's layout copies.
    PdfLayoutSettings pdfSettings() const;

    // The distinct chord symbols of the song, in order of first appearance.
    QStringList songChords() const;

    // --- Edits of the song ---------------------------------------------------
    // Appends the trimmed text as a line; answers false (and records nothing)
    // when the trimmed text is empty.
    bool addLine(const QString &inputText);
    void removeLine(int index);
    // `to` is the drop position in the list before the move (Qt's and the
    // list's convention): moving 0 to 3 puts the line at index 2.
    void moveLine(int from, int to);
    void beginEditingTitle();
    void beginEditingLyricist();
    void beginEditingComposer();
    void commitTitle(const QString &fieldText);
    void commitLyricist(const QString &fieldText);
    void commitComposer(const QString &fieldText);
    // Leaves every header field's edit mode without storing anything
    // (Escape): the fields show the song's texts again.
    void cancelHeaderEditing();
    // Lyric edit of one line; an empty trimmed text changes nothing and
    // answers false.
    bool setLineLyrics(int index, const QString &fieldText);
    void toggleColumnBreak(int index);

    // --- Chords on a line ------------------------------------------------------
    // A dropped symbol replaces the first chord on that index, else joins the
    // line; the line's chords stay sorted by index.
    void dropChord(int lineIndex, qint64 charIndex, const QString &symbol);
    void removeChord(int lineIndex, int listPosition);
    // Moving a chip: one snapshot when it starts, one modified step when it
    // ends, the index changing as often as the pointer crosses characters.
    void beginChordMove();
    // Answers the chord's new list position after sorting.
    int moveChord(int lineIndex, int listPosition, qint64 charIndex);
    void endChordMove();
    // Whole-song commands of the chord toolbar; nothing happens without chords.
    void transpose(int semitones);
    void applyRandomize();

    // --- Layout values (never in the undo history) ---------------------------
    void setLyricsFontSize(double value);
    void finishLyricsFontSizeChange() { finishSliderChange(); }
    void setLineSpacing(double value);
    void finishLineSpacingChange() { finishSliderChange(); }
    void setMarginPreset(int index);
    void setTwoColumns(bool value);

    // --- History ---------------------------------------------------------------
    void saveStateToHistory();
    void undo();
    void redo();

    // --- Files -----------------------------------------------------------------
    void newFile();
    void openFile();
    // Opens a given path (the command line, a double-click); the discard guard
    // is not asked, there being nothing to lose at start.
    bool openPath(const QString &path);
    void saveFile();
    void saveFileAs();
    void importLyricsTxt();
    void exportLyricsTxt();
    bool confirmDiscardChanges();
    void printSong();
    void exportPdf();
    // The window is closing: answers whether it may. A closing that goes
    // ahead leaves no work to recover (it was saved or knowingly discarded).
    bool confirmClose();

    // --- Recovery --------------------------------------------------------------
    // Whether the last run left work that is in no file. While it did, the
    // autosave is kept as it is until the question below has an answer.
    bool hasRecoverableSong() const { return m_recoveryPending; }
    // Asks "Restore the song you were working on?"; Restore brings the song
    // back unsaved (with its file path if it had one), Discard leaves the new
    // empty song. Answers whether it restored.
    bool offerRecovery();

signals:
    // The song object was replaced (undo, redo, New, Open): every line view
    // and the header must be built anew.
    void songReplaced();
    // A song was opened, or a new one begun (not undo or redo): views start
    // at its top.
    void songOpened();
    void linesInserted(int first, int count);
    void lineRemoved(int index);
    void lineMoved(int from, int to);
    void lineChanged(int index);
    // Every chord symbol of the song may have changed (transpose, randomize).
    void chordsChanged();
    void headerChanged();
    void historyChanged();
    void filePathChanged();
    void layoutValuesChanged();
    // Focus back to the new-line input after a line was added.
    void inputFocusRequested();

private:
    void onSongModified();
    void saveSong();
    // Records in the preferences whether the autosave holds unsaved work.
    void saveUnsavedFlag();
    void applySong(Song song, std::optional<QString> filePath);
    bool writeToFile(const QString &path);
    void restoreSnapshot(const QByteArray &snapshot);
    void showError(const QString &message);
    void setSliderValue(double Song::*songField, double value);
    void finishSliderChange();
    void commitHeaderField(QString Song::*field, bool ChordEditorController::*editingFlag,
                           const QString &fieldText);

    EditorPlatform m_platform;
    Song m_song;
    SongHistory m_history;
    std::optional<QString> m_currentFilePath;
    bool m_hasUnsavedChanges = false;
    bool m_recoveryPending = false;
    bool m_editingTitle = false;
    bool m_editingLyricist = false;
    bool m_editingComposer = false;
    std::unique_ptr<PreviewScheduler> m_preview;
};

} // namespace plimsy
