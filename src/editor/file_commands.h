#pragma once

#include "model/song.h"

#include <optional>
#include <QObject>
#include <QString>

namespace plimsy {

enum class ImportFormat;
class FileDialogs;
class SheetPrinter;
class SongDocument;
class UserPrompts;

// The last piece of a path after any slash or backslash: a file by its name.
QString lastPathSegment(const QString &path);

// What the File menu does with the open song: new, open, save, save as,
// import and export of lyrics, print and PDF export. It owns the song's file
// path and asks through the platform's dialogs and prompts; failures are
// shown as the fixed sentence and the system's reason.
class RecentFiles;
class DiskChangeWatch;
class OpenFileRegistry;

class FileCommands : public QObject
{
    Q_OBJECT

public:
    FileCommands(SongDocument &document, FileDialogs &dialogs, UserPrompts &prompts,
                 SheetPrinter &printer, QObject *parent = nullptr);

    const std::optional<QString> &currentFilePath() const { return m_currentFilePath; }
    // The last piece of the current path after any slash or backslash.
    QString currentFileName() const;

    void newFile();
    void openFile();
    // Opens a given path (the command line, a double-click); the discard guard
    // is not asked, there being nothing to lose at start.
    bool openPath(const QString &path);
    // File → Open Recent: the guard first, then the file; one that is gone
    // says so and stays in the list (greyed) until removed.
    void openRecent(const QString &path);
    // Where opened and saved files are noted (none: not noted).
    void setRecentFiles(RecentFiles *recent) { m_recent = recent; }
    // What notices the open file changing on disk (none: not noticed).
    void setDiskWatch(DiskChangeWatch *watch) { m_diskWatch = watch; }
    // Which files the app's other windows have open (none: not asked).
    void setOpenFiles(OpenFileRegistry *registry) { m_openFiles = registry; }
    // File → Reload: the song as its file now holds it, as one undo step
    // (Undo brings back the version replaced); unsaved changes are asked
    // about first.
    void reloadFromDisk();
    // Puts a song in the editor with its file, as opening it would.
    void adopt(Song song, std::optional<QString> filePath, bool unsaved);
    void saveFile();
    void saveFileAs();
    // Song files open as themselves; ChordPro files and chord charts are
    // brought in as a new song with no file (Save asks where to put the
    // .plx, so the original is never written over).
    void importLyricsTxt();
    void exportLyricsTxt();
    void printSong();
    void exportPdf();
    void exportChordPro();
    void exportChordChart();
    // A chord chart, ChordPro or plain lyrics from the clipboard: its lines
    // (chords placed) after the song's, as one undo step.
    void pasteChordChart(const QString &text);
    // A file dropped on the window: opened as Open would, after the discard
    // guard.
    void openDropped(const QString &path);
    // Asks before unsaved changes would be lost; answers whether to go on.
    bool confirmDiscardChanges();

signals:
    // A song was opened, or a new one begun (not undo or redo): views start
    // at its top.
    void songOpened();
    void filePathChanged();
    // The song reached its file; `pathChanged` when it went to a new one.
    void saved(bool pathChanged);
    // Lyrics are about to come in from a file.
    void importing();
    // What the last import of the open song left out ("Not imported: …"),
    // kept for as long as that song is open; empty when there is none.
    void importNoteChanged(const QString &note);

private:
    bool writeToFile(const QString &path);
    // Before Save writes over a file another program changed: Overwrite,
    // Save As… or Cancel. Answers whether to write.
    bool mayWriteOverChangedFile();
    // A song file damaged by a cut-off write whose old content was kept:
    // offers to put it back, and opens it when put back.
    bool offerKeptCopy(const QString &path, const QString &keptCopy);
    // A song file another window of the app has open: switch to that window
    // (answers false: nothing opened here), open it here too, or cancel.
    bool mayOpenHere(const QString &path);
    void exportAs(ImportFormat format);
    void showError(const QString &message);

    SongDocument &m_document;
    FileDialogs &m_dialogs;
    UserPrompts &m_prompts;
    SheetPrinter &m_printer;
    RecentFiles *m_recent = nullptr;
    DiskChangeWatch *m_diskWatch = nullptr;
    OpenFileRegistry *m_openFiles = nullptr;
    std::optional<QString> m_currentFilePath;
};

} // namespace plimsy
