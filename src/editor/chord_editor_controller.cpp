#include "chord_editor_controller.h"

#include "format/song_file.h"
#include "format/song_format_error.h"
#include "format/song_json_text.h"
#include "io/file_access.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/chord_sheet_pdf.h"
#include "sheet/pdf_layout_settings.h"
#include "text/lyrics_text.h"
#include "text/white_space.h"
#include "theory/music_theory.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcChordEditor, "plimsy.editor", QtWarningMsg)

namespace plimsy {

namespace {

QString lastPathSegment(const QString &path)
{
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(separator + 1);
}

// A suggested file name is only a name: a title such as "AC/DC" must not
// point the dialog into another folder.
QString suggestedFileName(const QString &base, const QString &extension)
{
    QString name = base;
    name.replace(u'/', u'-').replace(u'\\', u'-');
    return name + u'.' + extension;
}

} // namespace

ChordEditorController::ChordEditorController(EditorPlatform platform, QObject *parent)
    : QObject(parent), m_platform(platform)
{
    m_preview = std::make_unique<PreviewScheduler>(
        m_platform.timers, m_platform.sheetBuilder, [this]() -> const Song & { return m_song; },
        [this] { return pdfSettings(); });
    m_recoveryPending =
        m_platform.preferences.textValue(autosaveUnsavedKey).value_or(QString()) == u"true";
}

ChordEditorController::~ChordEditorController() = default;

QString ChordEditorController::currentFileName() const
{
    return m_currentFilePath ? lastPathSegment(*m_currentFilePath) : QString();
}

QStringList ChordEditorController::songChords() const
{
    QStringList symbols;
    for (const LyricLine &line : m_song.lines) {
        for (const Chord &chord : line.chords) {
            if (!symbols.contains(chord.symbol))
                symbols.append(chord.symbol);
        }
    }
    return symbols;
}

// --- The road of an edit ---------------------------------------------------------

void ChordEditorController::saveStateToHistory()
{
    const bool couldUndo = canUndo();
    const bool couldRedo = canRedo();
    m_history.record(songToJsonText(m_song));
    if (couldUndo != canUndo() || couldRedo != canRedo())
        emit historyChanged();
}

void ChordEditorController::onSongModified()
{
    m_hasUnsavedChanges = true;
    saveSong();
    m_preview->schedule();
}

void ChordEditorController::saveSong()
{
    // Work of the last run that may be restored is never overwritten before
    // the user has answered.
    if (m_recoveryPending)
        return;
    m_platform.preferences.setText(autosaveKey, QString::fromUtf8(songToJsonText(m_song)));
    m_platform.preferences.setText(autosavePathKey, m_currentFilePath.value_or(QString()));
    saveUnsavedFlag();
}

void ChordEditorController::saveUnsavedFlag()
{
    if (m_recoveryPending)
        return;
    // A text written with the autosave, so both reach the file together.
    m_platform.preferences.setText(
        autosaveUnsavedKey, m_hasUnsavedChanges ? QStringLiteral("true") : QStringLiteral("false"));
}

bool ChordEditorController::confirmClose()
{
    if (!confirmDiscardChanges())
        return false;
    m_hasUnsavedChanges = false;
    saveUnsavedFlag();
    return true;
}

bool ChordEditorController::offerRecovery()
{
    if (!m_recoveryPending)
        return false;
    std::optional<Song> song;
    if (const auto text = m_platform.preferences.textValue(autosaveKey)) {
        try {
            song = songFromJsonText(text->toUtf8());
        } catch (const SongFormatError &error) {
            qCWarning(lcChordEditor) << "[ChordEditor] Unreadable autosave:" << error.what();
        }
    }
    bool restore = false;
    if (song && !song->isEmpty()) {
        restore = m_platform.prompts.confirm(
            {QStringLiteral("Restore song"),
             QStringLiteral("Restore the song you were working on?"), QStringLiteral("Restore"),
             true, QStringLiteral("Discard")});
    }
    m_recoveryPending = false;
    if (!restore) {
        saveUnsavedFlag();
        return false;
    }
    const QString path = m_platform.preferences.textValue(autosavePathKey).value_or(QString());
    applySong(std::move(*song), path.isEmpty() ? std::nullopt : std::optional<QString>(path));
    m_hasUnsavedChanges = true;
    saveUnsavedFlag();
    return true;
}

PdfLayoutSettings ChordEditorController::pdfSettings() const
{
    return PdfLayoutSettings::fromValues(m_song.lyricsFontSize, m_song.lineSpacing,
                                         m_song.marginPreset, m_song.twoColumns);
}

// --- Song edits ------------------------------------------------------------------

bool ChordEditorController::addLine(const QString &inputText)
{
    const QString text = trimmedText(inputText);
    if (text.isEmpty())
        return false;
    saveStateToHistory();
    m_song.lines.append(LyricLine(text));
    emit linesInserted(int(m_song.lines.size()) - 1, 1);
    emit inputFocusRequested();
    onSongModified();
    return true;
}

void ChordEditorController::removeLine(int index)
{
    if (index < 0 || index >= m_song.lines.size())
        return;
    saveStateToHistory();
    m_song.lines.removeAt(index);
    emit lineRemoved(index);
    onSongModified();
}

void ChordEditorController::moveLine(int from, int to)
{
    if (from < 0 || from >= m_song.lines.size() || to < 0 || to > m_song.lines.size())
        return;
    saveStateToHistory();
    if (from < to)
        --to;
    m_song.lines.move(from, to);
    emit lineMoved(from, to);
    onSongModified();
}

void ChordEditorController::beginEditingTitle()
{
    m_editingTitle = true;
    emit headerChanged();
}

void ChordEditorController::beginEditingLyricist()
{
    m_editingLyricist = true;
    emit headerChanged();
}

void ChordEditorController::beginEditingComposer()
{
    m_editingComposer = true;
    emit headerChanged();
}

void ChordEditorController::cancelHeaderEditing()
{
    m_editingTitle = m_editingLyricist = m_editingComposer = false;
    emit headerChanged();
}

void ChordEditorController::commitHeaderField(QString Song::*field,
                                              bool ChordEditorController::*editingFlag,
                                              const QString &fieldText)
{
    // Committed even when unchanged: one snapshot per commit, as for any edit.
    saveStateToHistory();
    m_song.*field = trimmedText(fieldText);
    this->*editingFlag = false;
    emit headerChanged();
    onSongModified();
}

void ChordEditorController::commitTitle(const QString &fieldText)
{
    commitHeaderField(&Song::title, &ChordEditorController::m_editingTitle, fieldText);
}

void ChordEditorController::commitLyricist(const QString &fieldText)
{
    commitHeaderField(&Song::lyricist, &ChordEditorController::m_editingLyricist, fieldText);
}

void ChordEditorController::commitComposer(const QString &fieldText)
{
    commitHeaderField(&Song::composer, &ChordEditorController::m_editingComposer, fieldText);
}

bool ChordEditorController::setLineLyrics(int index, const QString &fieldText)
{
    const QString text = trimmedText(fieldText);
    if (text.isEmpty() || index < 0 || index >= m_song.lines.size())
        return false;
    saveStateToHistory();
    // Chords keep their indices, also past a shortened text.
    m_song.lines[index].lyrics = text;
    emit lineChanged(index);
    onSongModified();
    return true;
}

void ChordEditorController::toggleColumnBreak(int index)
{
    if (index < 0 || index >= m_song.lines.size())
        return;
    saveStateToHistory();
    m_song.lines[index].isColumnBreak = !m_song.lines[index].isColumnBreak;
    emit lineChanged(index);
    onSongModified();
}

// --- Chords on a line --------------------------------------------------------------

namespace {
void sortChords(QList<Chord> &chords)
{
    std::stable_sort(chords.begin(), chords.end(),
                     [](const Chord &a, const Chord &b) { return a.charIndex < b.charIndex; });
}
} // namespace

void ChordEditorController::dropChord(int lineIndex, qint64 charIndex, const QString &symbol)
{
    if (lineIndex < 0 || lineIndex >= m_song.lines.size())
        return;
    saveStateToHistory();
    QList<Chord> &chords = m_song.lines[lineIndex].chords;
    const auto existing =
        std::find_if(chords.begin(), chords.end(),
                     [charIndex](const Chord &chord) { return chord.charIndex == charIndex; });
    if (existing != chords.end())
        existing->symbol = symbol;
    else
        chords.append(Chord{symbol, charIndex});
    sortChords(chords);
    emit lineChanged(lineIndex);
    onSongModified();
}

void ChordEditorController::removeChord(int lineIndex, int listPosition)
{
    if (lineIndex < 0 || lineIndex >= m_song.lines.size())
        return;
    QList<Chord> &chords = m_song.lines[lineIndex].chords;
    if (listPosition < 0 || listPosition >= chords.size())
        return;
    saveStateToHistory();
    chords.removeAt(listPosition);
    emit lineChanged(lineIndex);
    onSongModified();
}

void ChordEditorController::beginChordMove()
{
    saveStateToHistory();
}

int ChordEditorController::moveChord(int lineIndex, int listPosition, qint64 charIndex)
{
    if (lineIndex < 0 || lineIndex >= m_song.lines.size())
        return listPosition;
    QList<Chord> &chords = m_song.lines[lineIndex].chords;
    if (listPosition < 0 || listPosition >= chords.size() ||
        chords[listPosition].charIndex == charIndex)
        return listPosition;
    Chord moved = chords.takeAt(listPosition);
    moved.charIndex = charIndex;
    // Where the sort puts it: after the chords with a smaller or equal index.
    const auto place =
        std::upper_bound(chords.begin(), chords.end(), charIndex,
                         [](qint64 index, const Chord &chord) { return index < chord.charIndex; });
    const int position = int(place - chords.begin());
    chords.insert(position, moved);
    emit lineChanged(lineIndex);
    return position;
}

void ChordEditorController::endChordMove()
{
    onSongModified();
}

void ChordEditorController::transpose(int semitones)
{
    if (!m_song.hasChords())
        return;
    saveStateToHistory();
    transposeSong(m_song, semitones);
    emit chordsChanged();
    onSongModified();
}

void ChordEditorController::applyRandomize()
{
    if (!m_song.hasChords())
        return;
    const bool confirmed = m_platform.prompts.confirm(
        {QStringLiteral("Randomize All Chords"),
         QStringLiteral("Are you sure you want to completely randomize all chords?\n(This will "
                        "ignore any musical key.)"),
         QStringLiteral("Randomize"), true});
    if (!confirmed || !m_song.hasChords())
        return;
    saveStateToHistory();
    applyFullRandomization(m_song);
    emit chordsChanged();
    onSongModified();
}

// --- Layout values ---------------------------------------------------------------

void ChordEditorController::setSliderValue(double Song::*songField, double value)
{
    // While a slider moves only the preview follows; the release marks the
    // song unsaved and autosaves it once.
    m_song.*songField = value;
    emit layoutValuesChanged();
    m_preview->schedule();
}

void ChordEditorController::finishSliderChange()
{
    m_hasUnsavedChanges = true;
    saveSong();
}

void ChordEditorController::setLyricsFontSize(double value)
{
    setSliderValue(&Song::lyricsFontSize, value);
}

void ChordEditorController::setLineSpacing(double value)
{
    setSliderValue(&Song::lineSpacing, value);
}

void ChordEditorController::setMarginPreset(int index)
{
    m_song.marginPreset = index;
    emit layoutValuesChanged();
    onSongModified();
}

void ChordEditorController::setTwoColumns(bool value)
{
    m_song.twoColumns = value;
    emit layoutValuesChanged();
    onSongModified();
}

// --- Undo and redo ---------------------------------------------------------------

void ChordEditorController::restoreSnapshot(const QByteArray &snapshot)
{
    const Song before = m_song;
    try {
        m_song = songFromJsonText(snapshot);
    } catch (const SongFormatError &error) {
        // Snapshots are our own text; this cannot happen short of memory
        // corruption, and then the song on screen is the safer one to keep.
        qCWarning(lcChordEditor) << "[ChordEditor] Unreadable snapshot:" << error.what();
        return;
    }
    // Layout values are not part of the history: the panel, the preview and
    // the next save keep what the editor shows.
    m_song.lyricsFontSize = before.lyricsFontSize;
    m_song.lineSpacing = before.lineSpacing;
    m_song.marginPreset = before.marginPreset;
    m_song.twoColumns = before.twoColumns;
    m_hasUnsavedChanges = true;
    emit songReplaced();
    emit historyChanged();
    saveSong();
    m_preview->schedule();
}

void ChordEditorController::undo()
{
    if (const auto snapshot = m_history.undo(songToJsonText(m_song)))
        restoreSnapshot(*snapshot);
}

void ChordEditorController::redo()
{
    if (const auto snapshot = m_history.redo(songToJsonText(m_song)))
        restoreSnapshot(*snapshot);
}

// --- Files -----------------------------------------------------------------------

namespace {
// The fixed sentence, then why, as the system says it: "Failed to save file.
// No space left on device."
QString withReason(const QString &sentence, const QString &reason)
{
    if (reason.isEmpty())
        return sentence;
    QString why = reason;
    why[0] = why[0].toUpper();
    if (!why.endsWith(u'.'))
        why += u'.';
    return sentence + u' ' + why;
}
} // namespace

void ChordEditorController::showError(const QString &message)
{
    m_platform.prompts.showError(message);
}

bool ChordEditorController::confirmDiscardChanges()
{
    if (!m_hasUnsavedChanges)
        return true;
    return m_platform.prompts.confirm({QStringLiteral("Confirm"),
                                       QStringLiteral("Unsaved changes will be lost. Continue?"),
                                       QStringLiteral("Continue"), false});
}

void ChordEditorController::applySong(Song song, std::optional<QString> filePath)
{
    m_history.clear();
    m_song = std::move(song);
    m_currentFilePath = std::move(filePath);
    m_hasUnsavedChanges = false;
    emit songReplaced();
    emit songOpened();
    emit historyChanged();
    emit filePathChanged();
    emit layoutValuesChanged();
    saveSong();
    m_preview->schedule();
}

void ChordEditorController::newFile()
{
    if (!confirmDiscardChanges())
        return;
    applySong(Song(), std::nullopt);
}

void ChordEditorController::openFile()
{
    if (!confirmDiscardChanges())
        return;
    const auto path = m_platform.fileDialogs.openFile(FileTypeGroup::songFiles());
    if (!path)
        return;
    openPath(*path);
}

bool ChordEditorController::openPath(const QString &path)
{
    SongLoadResult loaded = loadSongFile(path);
    if (!loaded.song) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] Open error:" << loaded.error;
        showError(QStringLiteral("Failed to open file."));
        return false;
    }
    applySong(std::move(*loaded.song), path);
    return true;
}

bool ChordEditorController::writeToFile(const QString &path)
{
    QString reason;
    const QString error = saveSongFile(path, m_song, &reason);
    if (!error.isEmpty()) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] Save error:" << error;
        showError(withReason(QStringLiteral("Failed to save file."), reason));
        return false;
    }
    return true;
}

void ChordEditorController::saveFile()
{
    if (!m_currentFilePath) {
        saveFileAs();
        return;
    }
    if (writeToFile(*m_currentFilePath)) {
        m_hasUnsavedChanges = false;
        saveUnsavedFlag();
    }
}

void ChordEditorController::saveFileAs()
{
    const auto path = m_platform.fileDialogs.saveFile(FileTypeGroup::songFiles(),
                                                      suggestedFileName(m_song.title, "plx"));
    if (!path || !writeToFile(*path))
        return;
    m_currentFilePath = *path;
    m_hasUnsavedChanges = false;
    // The autosave now belongs to this file.
    saveSong();
    emit filePathChanged();
}

void ChordEditorController::importLyricsTxt()
{
    const auto path = m_platform.fileDialogs.openFile(FileTypeGroup::textFiles());
    if (!path)
        return;
    const FileReadResult file = readWholeFile(*path);
    if (!file.ok()) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] Import error:" << file.error;
        showError(QStringLiteral("Failed to import file."));
        return;
    }
    const LyricsImport import = parseLyricsImport(*path, file.bytes);
    if (import.tooLarge) {
        showError(QStringLiteral("Failed to import file. The song would be too large to open."));
        return;
    }
    if (import.lines.isEmpty()) {
        showError(QStringLiteral("No content found in file."));
        return;
    }
    // The import measured itself as a new song; lines already in the song
    // (the menu offers Import only for an empty one) count too. A song that
    // could not be opened again once saved is refused now.
    if (!m_song.lines.isEmpty()) {
        Song imported = m_song;
        applyLyricsImport(imported, import);
        if (songToJsonText(imported).size() > maxInputFileBytes) {
            showError(
                QStringLiteral("Failed to import file. The song would be too large to open."));
            return;
        }
    }
    // The imported song shows in the preview through the debounce, not the
    // first-preview timer.
    m_preview->cancelFirstPreview();
    saveStateToHistory();
    const int first = int(m_song.lines.size());
    applyLyricsImport(m_song, import);
    emit headerChanged();
    emit linesInserted(first, int(import.lines.size()));
    onSongModified();
}

void ChordEditorController::printSong()
{
    const QString jobName = m_song.title.isEmpty() ? QStringLiteral("(Untitled)") : m_song.title;
    try {
        // Built anew from the song as it is now (a change still waiting for
        // the preview debounce is printed too), and before the dialog: a
        // sheet that cannot be laid out says why at once, not after the
        // user chose a printer.
        const ChordSheetDocument document = buildChordSheetPdf(m_song, pdfSettings());
        m_platform.printer.print(
            jobName, [&document](QPagedPaintDevice &device) { document.paint(device); });
    } catch (const ChordSheetError &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void ChordEditorController::exportPdf()
{
    const QString base = m_song.title.isEmpty() ? QStringLiteral("Untitled") : m_song.title;
    auto path =
        m_platform.fileDialogs.saveFile(FileTypeGroup::pdfFiles(), suggestedFileName(base, "pdf"));
    if (!path)
        return;
    // A name typed without an extension still makes a file that opens as a PDF.
    if (!lastPathSegment(*path).contains(u'.'))
        *path += QStringLiteral(".pdf");
    QString error;
    QString reason;
    try {
        error = writeFileAtomically(*path, buildChordSheetPdfBytes(m_song, pdfSettings()).bytes,
                                    &reason);
    } catch (const ChordSheetError &sheetError) {
        error = reason = QString::fromUtf8(sheetError.what());
    }
    if (!error.isEmpty()) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] PDF export error:" << error;
        showError(withReason(QStringLiteral("Failed to export file."), reason));
    }
}

void ChordEditorController::exportLyricsTxt()
{
    if (m_song.lines.isEmpty())
        return;
    const QString base = m_song.title.isEmpty() ? QStringLiteral("lyrics") : m_song.title;
    const auto path =
        m_platform.fileDialogs.saveFile(FileTypeGroup::textFiles(), suggestedFileName(base, "txt"));
    if (!path)
        return;
    QString reason;
    const QString error = writeFileAtomically(*path, lyricsExportText(m_song), &reason);
    if (!error.isEmpty()) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] Export error:" << error;
        showError(withReason(QStringLiteral("Failed to export file."), reason));
    }
}

} // namespace plimsy
