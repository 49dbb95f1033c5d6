/*
 * Moves a song between the document and files, the clipboard, the printer or a PDF, asking and
 * reporting through dialogs and prompts. New, Open, Open Recent and a drop first pass
 * confirmDiscardChanges; openPath then reads the file, and adopt swaps in the song, its path and
 * the disk watch together. Both saves write through writeToFile and clear the document's unsaved
 * mark on success, and that mark is how confirmDiscardChanges learns whether a save went through.
 * Saving, exporting and printing commit pending edits first, so that the output includes them. The
 * recent list, disk watch and open-file registry are optional and tested before use.
 */
#include "file_commands.h"

#include "disk_change_watch.h"
#include "editor_log.h"
#include "format/song_file.h"
#include "format/song_json_text.h"
#include "interchange/song_file_reader.h"
#include "interchange/song_import.h"
#include "io/file_access.h"
#include "io/file_identity.h"
#include "open_file_registry.h"
#include "platform/file_dialogs.h"
#include "platform/file_type_group.h"
#include "platform/sheet_printer.h"
#include "platform/user_prompts.h"
#include "recent_files.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/chord_sheet_pdf.h"
#include "sheet/pdf_layout_settings.h"
#include "song_document.h"
#include "text/lyrics_text.h"
#include "text/pasted_text.h"

#include <algorithm>
#include <QFile>

namespace plimsy {

QString lastPathSegment(const QString &path)
{
    // Both separators count on every platform. With neither present lastIndexOf gives -1, so
    // mid(0) returns the whole text; a path ending in a separator gives an empty name.
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(separator + 1);
}

namespace {

// A suggested file name is only a name: a title such as "AC/DC" must not
// point the dialog into another folder.
QString suggestedFileName(const QString &base, const QString &extension)
{
    QString name = base;
    // "AC/DC" with "cho" becomes "AC-DC.cho".
    name.replace(u'/', u'-').replace(u'\\', u'-');
    return name + u'.' + extension;
}

// The fixed sentence, then why, as the system says it: "Failed to save file.
// No space left on device."
QString withReason(const QString &sentence, const QString &reason)
{
    // Besides dropping a useless tail, this guards why[0] below, which needs at least one
    // character.
    if (reason.isEmpty())
        return sentence;
    QString why = reason;
    why[0] = why[0].toUpper();
    // A reason that already ends in a full stop does not get a second one.
    if (!why.endsWith(u'.'))
        why += u'.';
    return sentence + u' ' + why;
}

} // namespace

FileCommands::FileCommands(SongDocument &document, FileDialogs &dialogs, UserPrompts &prompts,
                           SheetPrinter &printer, QObject *parent)
    : QObject(parent), m_document(document), m_dialogs(dialogs), m_prompts(prompts),
      m_printer(printer)
{}

QString FileCommands::currentFileName() const
{
    // A new or imported song has no path, and so an empty name here.
    return m_currentFilePath ? lastPathSegment(*m_currentFilePath) : QString();
}

void FileCommands::showError(const QString &message)
{
    m_prompts.showError(message);
}

bool FileCommands::confirmDiscardChanges()
{
    // Must come before the unsaved check, or an edit still pending would not be counted and could
    // be lost without a question.
    m_document.commitPendingEdits();
    if (!m_document.hasUnsavedChanges())
        return true;
    // The question names the song by its file, then by its title, then as "Untitled".
    const QString name = m_currentFilePath                    ? currentFileName()
                         : !m_document.song().title.isEmpty() ? m_document.song().title
                                                              : QStringLiteral("Untitled");
    switch (m_prompts.askToSave(name)) {
    case UnsavedAnswer::Save:
        // Saved, or not (Save As cancelled, a failed write): only then go on.
        saveFile();
        return !m_document.hasUnsavedChanges();
    case UnsavedAnswer::Discard:
        // Nothing is thrown away here: the song stays in the editor until adopt replaces it, so
        // cancelling the open dialog afterwards still leaves it as it was.
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

// The path is set before the signals go out, so a listener that asks for currentFilePath gets the
// new song's. Without a path the watch is stopped; otherwise changes to the previous file would
// still be reported against this song.
void FileCommands::adopt(Song song, std::optional<QString> filePath, bool unsaved)
{
    m_currentFilePath = std::move(filePath);
    if (m_diskWatch) {
        if (m_currentFilePath)
            m_diskWatch->trackAsOnDisk(*m_currentFilePath);
        else
            m_diskWatch->stop();
    }
    m_document.replace(std::move(song), unsaved);
    // Clears the previous song's import note. openPath therefore sends a new note after adopt
    // returns, never before, or it would be wiped here.
    emit importNoteChanged(QString());
    emit filePathChanged();
    emit songOpened();
}

void FileCommands::newFile()
{
    m_document.commitPendingEdits();
    if (!confirmDiscardChanges())
        return;
    adopt(Song(), std::nullopt, false);
}

void FileCommands::openFile()
{
    m_document.commitPendingEdits();
    if (!confirmDiscardChanges())
        return;
    const QStringList paths =
        m_dialogs.openFiles({FileTypeGroup::openableFiles(), FileTypeGroup::songFiles(),
                             FileTypeGroup::chordProFiles(), FileTypeGroup::chordChartFiles()});
    if (paths.isEmpty())
        return;
    // One song is open at a time: the first, with the others next in Open
    // Recent, in the order chosen.
    const QStringList rest = paths.mid(1);
    if (m_recent) {
        // Added last to first, with the opened file added after them by openPath. For A, B and C
        // the calls are C, B, A, so a list with the newest on top reads A, B, C.
        for (auto it = rest.crbegin(); it != rest.crend(); ++it)
            m_recent->add(*it);
    }
    const bool opened = openPath(paths.first());
    // If the first file did not open, its error or question has already been shown and no note
    // follows. Four files chosen give "The other 3 songs".
    if (opened && !rest.isEmpty() && m_recent) {
        m_prompts.showNote(
            rest.size() == 1
                ? QStringLiteral("The other song is next in Open Recent.")
                : QStringLiteral("The other %1 songs are next in Open Recent.").arg(rest.size()));
    }
}

bool FileCommands::openPath(const QString &path)
{
    // Three outcomes follow: a song file keeps its path, an imported file becomes a song without
    // one, and a failed read leaves the open song alone, unless a kept copy can be restored.
    SongFileRead read = readSongFile(path);
    if (read.song && !read.imported) {
        // Asked after the read, so a file that cannot be opened raises no question about other
        // windows, and asked before adopt, so refusing keeps the present song.
        if (!mayOpenHere(path))
            return false;
        adopt(std::move(*read.song), path, false);
        if (m_recent)
            m_recent->add(path);
        return true;
    }
    if (read.song) {
        // An imported song left alone is what its file says: nothing to ask
        // about on closing (its first edit marks it, and Save asks where).
        adopt(std::move(*read.song), std::nullopt, false);
        if (m_recent)
            m_recent->add(path);
        // What the import left out is shown once as a note and also signalled, so that views can
        // keep it while the song is open.
        if (!read.notes.isEmpty()) {
            m_prompts.showNote(read.notes.sentence());
            emit importNoteChanged(read.notes.sentence());
        }
        return true;
    }
    QString error = read.error;
    // The log gets the error with its full path; the shortening below is for the prompt alone.
    qCWarning(lcChordEditor).noquote() << "[ChordEditor] Open error:" << error;
    // A damaged file with a kept copy gets an offer instead of an error, and the answer to that
    // offer decides the result.
    if (!read.keptCopy.isEmpty())
        return offerKeptCopy(path, read.keptCopy);
    // The reason as the tool gives it, with the file by its name: the user
    // just chose it, and a long folder would push the reason out of view.
    error.replace(u'\'' + path + u'\'', u'\'' + lastPathSegment(path) + u'\'');
    showError(withReason(QStringLiteral("Failed to open file."), error));
    return false;
}

bool FileCommands::offerKeptCopy(const QString &path, const QString &keptCopy)
{
    const QString name = lastPathSegment(path);
    Confirmation question{
        QStringLiteral("Restore the Song?"),
        QStringLiteral("\u201c%1\u201d was damaged while it was being written, but its earlier "
                       "content was kept. Put it back and open it?")
            .arg(name),
        QStringLiteral("Restore"),
        true,
        QStringLiteral("Cancel"),
        QString()};
    // Declining changes neither file. The message names the kept copy so that the user can find it
    // later.
    if (!m_prompts.confirm(question)) {
        showError(QStringLiteral("Failed to open file. \u201c%1\u201d is damaged; its earlier "
                                 "content is kept in \u201c%2\u201d.")
                      .arg(name, lastPathSegment(keptCopy)));
        return false;
    }
    // The copy is read and parsed before anything is written, so the damaged file is replaced only
    // by content that loads as a song. A failed read gives an empty SongLoadResult and ends in the
    // same message.
    const FileReadResult kept = readWholeFile(keptCopy);
    const SongLoadResult song =
        kept.ok() ? songFromFileBytes(keptCopy, kept.bytes) : SongLoadResult();
    if (!song.song) {
        showError(QStringLiteral("Failed to restore file. The kept copy does not read either."));
        return false;
    }
    QString reason;
    // writeFileAtomically answers with an error text, empty on success, and puts the system's
    // reason in the last argument.
    if (!writeFileAtomically(path, kept.bytes, &reason).isEmpty()) {
        showError(withReason(QStringLiteral("Failed to restore file."), reason));
        return false;
    }
    // Removed only once its bytes are in place at the path; done earlier, a failed write would
    // lose the last good content.
    QFile::remove(keptCopy);
    // Back through openPath, so the restored file gets the same window check, disk watch and
    // recent entry as any other song file.
    return openPath(path);
}

// Answers whether openPath may go on to adopt the song. The last label in the question is the one
// answered by ChoiceAnswer::Other.
bool FileCommands::mayOpenHere(const QString &path)
{
    if (!m_openFiles)
        return true;
    const std::optional<QString> other = m_openFiles->windowWith(path);
    if (!other)
        return true;
    // This window has that very file open already: nothing to ask.
    if (m_currentFilePath && isSameFile(*m_currentFilePath, path))
        return true;
    Confirmation question{QStringLiteral("Already Open"),
                          QStringLiteral("\u201c%1\u201d is open in another window. Two windows "
                                         "saving one file would each write over the other.")
                              .arg(lastPathSegment(path)),
                          QStringLiteral("Switch to It"),
                          true,
                          QStringLiteral("Cancel"),
                          QStringLiteral("Open Here Too")};
    switch (m_prompts.choose(question)) {
    case ChoiceAnswer::Confirm:
        // The song is shown by the other window, so this one must not open it: hence false, just
        // as for Cancel.
        m_openFiles->askToShow(*other);
        return false;
    case ChoiceAnswer::Other:
        return true;
    case ChoiceAnswer::Cancel:
        break;
    }
    return false;
}

void FileCommands::reloadFromDisk()
{
    m_document.commitPendingEdits();
    if (!m_currentFilePath)
        return;
    const QString name = currentFileName();
    // With nothing unsaved the reload goes ahead without asking.
    if (m_document.hasUnsavedChanges()) {
        Confirmation question{
            QStringLiteral("Reload from Disk?"),
            QStringLiteral("Your unsaved changes to \u201c%1\u201d give way to the file as it "
                           "is on disk. Undo brings them back.")
                .arg(name),
            QStringLiteral("Reload"),
            true,
            QStringLiteral("Cancel"),
            QString()};
        if (!m_prompts.confirm(question))
            return;
    }
    // The bytes are held until the end, because the same ones are parsed and then stamped.
    const FileReadResult file = readWholeFile(*m_currentFilePath);
    SongLoadResult loaded =
        file.ok() ? songFromFileBytes(*m_currentFilePath, file.bytes) : SongLoadResult();
    // A file that cannot be read or parsed leaves the song, its unsaved mark and the disk stamp as
    // they were. The error comes from whichever of the two steps failed.
    if (!loaded.song) {
        QString error = file.ok() ? loaded.error : file.error;
        error.replace(u'\'' + *m_currentFilePath + u'\'', u'\'' + name + u'\'');
        showError(withReason(QStringLiteral("Failed to reload file."), error));
        return;
    }
    m_document.replaceAsEdit(std::move(*loaded.song));
    // Cleared after the replacement, which goes in as an edit, since the song now equals its file.
    m_document.setUnsaved(false);
    // Stamped from the bytes that were loaded, not from the disk as it is by now: a write that
    // lands between the read and this line still shows up as a change.
    if (m_diskWatch)
        m_diskWatch->track(*m_currentFilePath, file.bytes);
}

bool FileCommands::mayWriteOverChangedFile()
{
    // With no watch set there is nothing to compare with, and the write goes ahead unasked.
    if (!m_diskWatch || !m_diskWatch->changedOnDisk())
        return true;
    const QString name = currentFileName();
    Confirmation question{
        QStringLiteral("File Changed on Disk"),
        m_diskWatch->isGone()
            ? QStringLiteral("\u201c%1\u201d was moved or deleted by another program since you "
                             "opened it.")
                  .arg(name)
            : QStringLiteral("\u201c%1\u201d was changed by another program since you opened it.")
                  .arg(name),
        m_diskWatch->isGone() ? QStringLiteral("Save Here") : QStringLiteral("Overwrite"),
        false,
        QStringLiteral("Cancel"),
        QStringLiteral("Save As\u2026")};
    switch (m_prompts.choose(question)) {
    case ChoiceAnswer::Confirm:
        return true;
    case ChoiceAnswer::Other:
        // saveFileAs does the whole save itself, so the answer is false: true would make saveFile
        // write to the changed file as well.
        saveFileAs();
        return false;
    case ChoiceAnswer::Cancel:
        break;
    }
    return false;
}

void FileCommands::openRecent(const QString &path)
{
    if (!confirmDiscardChanges())
        return;
    // The result is dropped because openPath shows its own errors and questions.
    openPath(path);
}

void FileCommands::openDropped(const QString &path)
{
    if (!confirmDiscardChanges())
        return;
    openPath(path);
}

// Binary text is given an empty import, so it ends in the "holds no text" message without reaching
// the parser. A chart refused for its size is told apart by tooLarge.
void FileCommands::pasteChordChart(const QString &text)
{
    // One bad character in copied text is no reason to refuse the rest.
    SongImport import =
        looksBinary(text) ? SongImport() : importSong(cleanedPastedText(text).toUtf8(), QString());
    if (!import.song) {
        showError(import.tooLarge
                      ? QStringLiteral("Failed to paste. The song would be too large to open.")
                      : QStringLiteral("Nothing to paste: the clipboard holds no text."));
        return;
    }
    // The size is measured on a copy with the new lines added, so a refusal leaves the document
    // and its undo history untouched. The whole song counts, not just the paste: two parts that
    // each fit can exceed maxInputFileBytes together. Exactly the limit is still accepted.
    Song pasted = m_document.song();
    pasted.lines.append(import.song->lines);
    if (songToJsonText(pasted).size() > maxInputFileBytes) {
        showError(QStringLiteral("Failed to paste. The song would be too large to open."));
        return;
    }
    m_document.appendLines(import.song->lines);
    // Pasted lines join the song as it is: its own key and capo stay.
    if (import.song->key)
        import.notes.leftOut(QStringLiteral("{key: %1}").arg(import.song->key->name()));
    // Zero means no capo was given, so there is nothing to report; a chart with capo 2 adds
    // "{capo: 2}" to the note.
    if (import.song->capo != 0)
        import.notes.leftOut(QStringLiteral("{capo: %1}").arg(import.song->capo));
    if (!import.notes.isEmpty())
        m_prompts.showNote(import.notes.sentence());
}

// Writes the song and reports a failure, but leaves the path and the unsaved mark to its callers,
// which update them only when this returns true.
bool FileCommands::writeToFile(const QString &path)
{
    QString reason;
    // Taken once, so the bytes written and the bytes stamped for the disk watch are the same.
    const QByteArray text = m_document.text();
    const QString error = writeFileAtomically(path, text, &reason);
    if (!error.isEmpty()) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] Save error:" << error;
        showError(withReason(QStringLiteral("Failed to save file."), reason));
        return false;
    }
    // What the file now holds is ours: a later change is someone else's.
    if (m_diskWatch)
        m_diskWatch->track(path, text);
    return true;
}

void FileCommands::saveFile()
{
    m_document.commitPendingEdits();
    // A song with no file goes to Save As, which sends its own signals.
    if (!m_currentFilePath) {
        saveFileAs();
        return;
    }
    // Has to come before the write: afterwards the other program's version would be gone and the
    // watch would hold our stamp.
    if (!mayWriteOverChangedFile())
        return;
    if (writeToFile(*m_currentFilePath)) {
        // Cleared before the signal, so listeners of saved find the song already marked as saved.
        // After a failed write the mark stays, and confirmDiscardChanges stops there.
        m_document.setUnsaved(false);
        emit saved(false);
    }
}

void FileCommands::saveFileAs()
{
    m_document.commitPendingEdits();
    const auto path = m_dialogs.saveFile(FileTypeGroup::songFiles(),
                                         suggestedFileName(m_document.song().title, "plx"));
    // Cancelling or failing leaves the song with its old path and its unsaved mark.
    if (!path || !writeToFile(*path))
        return;
    // Taken over only after the write worked, so a later Save never aims at a file that could not
    // be made.
    m_currentFilePath = *path;
    m_document.setUnsaved(false);
    if (m_recent)
        m_recent->add(*path);
    emit filePathChanged();
    emit saved(true);
}

void FileCommands::importLyricsTxt()
{
    m_document.commitPendingEdits();
    const auto path = m_dialogs.openFile({FileTypeGroup::textFiles()});
    if (!path)
        return;
    const FileReadResult file = readWholeFile(*path);
    // Nothing in the song changes before the last check has passed; each failure up to there ends
    // with a message.
    if (!file.ok()) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] Import error:" << file.error;
        showError(QStringLiteral("Failed to import file."));
        return;
    }
    const LyricsImport import = parseLyricsImport(*path, file.bytes);
    const QString tooLarge =
        QStringLiteral("Failed to import file. The song would be too large to open.");
    if (import.tooLarge) {
        showError(tooLarge);
        return;
    }
    if (import.lines.isEmpty()) {
        showError(QStringLiteral("No content found in file."));
        return;
    }
    // The import measured itself as a new song; lines already in the song
    // (the menu offers Import only for an empty one) count too. A song that
    // could not be opened again once saved is refused now.
    if (!m_document.song().lines.isEmpty()) {
        // The same import is applied to a copy and measured as saved text, so lines that fit alone
        // but not together with the present ones are refused before the document is touched.
        Song imported = m_document.song();
        applyLyricsImport(imported, import);
        if (songToJsonText(imported).size() > maxInputFileBytes) {
            showError(tooLarge);
            return;
        }
    }
    // Sent after all the checks, so listeners hear it only when lyrics really follow, and before
    // the document changes.
    emit importing();
    m_document.appendLyrics(import);
}

void FileCommands::exportChordPro()
{
    m_document.commitPendingEdits();
    exportAs(ImportFormat::ChordPro);
}

void FileCommands::exportChordChart()
{
    m_document.commitPendingEdits();
    exportAs(ImportFormat::ChordChart);
}

// Shared by both chart exports, which commit pending edits before calling. An export changes
// neither the song's path nor its unsaved mark: the song still needs a Save.
void FileCommands::exportAs(ImportFormat format)
{
    const Song &song = m_document.song();
    // With no lines there is nothing to write, so no dialog opens.
    if (song.lines.isEmpty())
        return;
    // Whatever is not ChordPro gets the chord chart's file group and the "txt" extension.
    const bool chordPro = format == ImportFormat::ChordPro;
    const QString base = song.title.isEmpty() ? QStringLiteral("Untitled") : song.title;
    const auto path = m_dialogs.saveFile(chordPro ? FileTypeGroup::chordProFiles()
                                                  : FileTypeGroup::chordChartFiles(),
                                         suggestedFileName(base, chordPro ? "cho" : "txt"));
    if (!path)
        return;
    QString reason;
    const QString error = writeFileAtomically(*path, exportSong(song, format), &reason);
    if (!error.isEmpty()) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] Export error:" << error;
        showError(withReason(QStringLiteral("Failed to export file."), reason));
    }
}

void FileCommands::exportLyricsTxt()
{
    m_document.commitPendingEdits();
    const Song &song = m_document.song();
    if (song.lines.isEmpty())
        return;
    // An untitled song is offered as "lyrics.txt" here, not as "Untitled" like the other exports.
    const QString base = song.title.isEmpty() ? QStringLiteral("lyrics") : song.title;
    const auto path =
        m_dialogs.saveFile(FileTypeGroup::textFiles(), suggestedFileName(base, "txt"));
    if (!path)
        return;
    QString reason;
    const QString error = writeFileAtomically(*path, lyricsExportText(song), &reason);
    if (!error.isEmpty()) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] Export error:" << error;
        showError(withReason(QStringLiteral("Failed to export file."), reason));
    }
}

void FileCommands::printSong()
{
    m_document.commitPendingEdits();
    const Song &song = m_document.song();
    const QString jobName = song.title.isEmpty() ? QStringLiteral("(Untitled)") : song.title;
    try {
        // Built anew from the song as it is now (a change still waiting for
        // the preview debounce is printed too), and before the dialog: a
        // sheet that cannot be laid out says why at once, not after the
        // user chose a printer.
        const ChordSheetDocument sheet =
            buildChordSheetPdf(m_document.sheetSong(), m_document.sheetSettings());
        // The callback holds the sheet by reference, so it has to run before print returns; the
        // sheet ends with this block.
        m_printer.print(jobName, [&sheet](QPagedPaintDevice &device) { sheet.paint(device); });
    } catch (const ChordSheetError &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void FileCommands::exportPdf()
{
    m_document.commitPendingEdits();
    const Song &song = m_document.song();
    QString base = song.title.isEmpty() ? QStringLiteral("Untitled") : song.title;
    // A player's part is named for the player.
    if (m_document.sheetPart().kind != SheetPart::Kind::Full)
        base += QStringLiteral(" (%1)").arg(m_document.sheetPart().name());
    auto path = m_dialogs.saveFile(FileTypeGroup::pdfFiles(), suggestedFileName(base, "pdf"));
    if (!path)
        return;
    // A name typed without an extension still makes a file that opens as a PDF.
    if (!lastPathSegment(*path).contains(u'.'))
        *path += QStringLiteral(".pdf");
    QString error;
    QString reason;
    try {
        // The PDF is built while the arguments are evaluated. A sheet that cannot be laid out
        // throws before writeFileAtomically is entered, and a file already at the path keeps its
        // content.
        error = writeFileAtomically(
            *path,
            buildChordSheetPdfBytes(m_document.sheetSong(), m_document.sheetSettings()).bytes,
            &reason);
    } catch (const ChordSheetError &sheetError) {
        // Both are set: error makes the check below report a failure and goes to the log, reason
        // is what the user reads.
        error = reason = QString::fromUtf8(sheetError.what());
    }
    if (!error.isEmpty()) {
        qCWarning(lcChordEditor).noquote() << "[ChordEditor] PDF export error:" << error;
        showError(withReason(QStringLiteral("Failed to export file."), reason));
    }
}

} // namespace plimsy
