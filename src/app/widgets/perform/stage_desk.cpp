/*
 * Gathers songs with their laid-out sheets and opens a PerformanceView on them. The open song goes
 * straight to openStage; a set file, the set dialog and a library song all pass through
 * performSetList, which reads and lays out each entry first. The stage's layout and repeat setting
 * live here between performances: openStage hands them to the new view and takes them back when it
 * closes. The library is created at its first use and shared by the dialogs.
 */
#include "stage_desk.h"

#include "book/set_songs.h"
#include "chord_editor_controller.h"
#include "file_commands.h"
#include "format/set_list_file.h"
#include "library/library_index.h"
#include "library_watch.h"
#include "performance_scroller.h"
#include "platform/file_dialogs.h"
#include "preview_scheduler.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/chord_sheet_pdf.h"
#include "song_document.h"
#include "widgets/library/library_dialog.h"
#include "widgets/sets/set_list_dialog.h"
#include "widgets/window/snack_bar.h"

#include <QFileInfo>
#include <QWidget>

namespace plimsy {

namespace {

// The upper number of the time signature gives the beats: "6/8" counts 6, and text without a
// usable number turns into 0 and falls back to 4.
double songSeconds(const Song &song)
{
    const int beats = song.time.section(u'/', 0, 0).toInt();
    return PerformanceScroller::estimatedSeconds(int(song.lines.size()), int(song.bpm),
                                                 beats > 0 ? beats : 4);
}

} // namespace

StageDesk::StageDesk(QWidget &window, FileDialogs &dialogs, ChordEditorController &controller,
                     SnackBar &snackBar)
    : m_window(window), m_dialogs(dialogs), m_controller(controller), m_snackBar(snackBar)
{}

StageDesk::~StageDesk() = default;

void StageDesk::setLibraryPath(const QString &path)
{
    if (path == m_libraryPath)
        return;
    m_libraryPath = path;
    // Ends the life of the object library() returned earlier; the next call makes one for the new
    // path.
    m_library.reset();
}

QString StageDesk::libraryPath() const
{
    return m_libraryPath.isEmpty() ? LibraryIndex::defaultPath() : m_libraryPath;
}

LibraryWatch &StageDesk::library()
{
    if (!m_library)
        m_library = std::make_unique<LibraryWatch>(libraryPath());
    return *m_library;
}

void StageDesk::updateLibraryInBackground()
{
    if (QFileInfo::exists(libraryPath()))
        library().update();
}

void StageDesk::perform()
{
    // The stage shares ownership of this sheet, so it keeps what it shows even if the preview
    // moves on to another.
    const std::shared_ptr<const ChordSheetDocument> &sheet = m_controller.preview().sheet();
    if (!sheet || sheet->pageCount() == 0) {
        m_snackBar.showMessage(QStringLiteral("Nothing to perform yet: the song has no lines"),
                               SnackBar::Kind::Note);
        return;
    }
    const Song &song = m_controller.document().song();
    openStage({StageSong{song.title, sheet, songSeconds(song), song}});
}

void StageDesk::performSet()
{
    const std::optional<QString> file = m_dialogs.openFile({FileTypeGroup::setFiles()});
    if (!file)
        return;
    const SetListLoadResult loaded = loadSetListFile(*file);
    if (!loaded.set) {
        m_snackBar.showMessage(loaded.error);
        return;
    }
    performSetList(*loaded.set, *file);
}

void StageDesk::showSetList()
{
    SetListDialog dialog(library(), m_dialogs, &m_window);
    // Filled by the dialog's signal but acted on only after exec() returns, so the stage does not
    // open from inside the modal dialog. Set and path are copied, as the references need not
    // outlive the signal.
    std::optional<std::pair<SetList, QString>> perform;
    connect(&dialog, &SetListDialog::performRequested, this,
            [&](const SetList &set, const QString &base) {
                perform.emplace(set, base);
                dialog.accept();
            });
    dialog.exec();
    m_window.activateWindow();
    if (perform)
        performSetList(perform->first, perform->second);
}

void StageDesk::performSetList(const SetList &set, const QString &base)
{
    // Each song in the set's key and capo, laid out now: the turns between
    // songs wait for nothing.
    const SetSongs read = readSetSongs(set, base);
    QList<StageSong> songs;
    QStringList problems;
    // Songs that cannot be read or laid out are collected and named in one message; the others are
    // still performed.
    for (const auto &[entry, reason] : read.problems)
        problems.append(QStringLiteral("%1 (%2)").arg(entry, reason));
    for (const SongbookSong &entry : read.songs) {
        double seconds = songSeconds(entry.song);
        // A duration the set gives for this song's path replaces the estimate from lines and
        // tempo.
        for (const SetEntry &listed : set.entries) {
            if (listed.path == entry.source && listed.durationSeconds)
                seconds = *listed.durationSeconds;
        }
        try {
            songs.append(StageSong{entry.song.title,
                                   std::make_shared<ChordSheetDocument>(buildChordSheetPdf(
                                       entry.song, PdfLayoutSettings::fromSong(entry.song))),
                                   seconds, entry.song});
        } catch (const ChordSheetError &error) {
            problems.append(
                QStringLiteral("%1 (%2)").arg(entry.source, QString::fromUtf8(error.what())));
        }
    }
    if (!problems.isEmpty())
        m_snackBar.showMessage(QStringLiteral("Left out: ") + problems.join(QStringLiteral("; ")));
    // With every song left out there is no stage, only the message above.
    if (songs.isEmpty())
        return;
    openStage(songs);
}

void StageDesk::openStage(const QList<StageSong> &songs)
{
    // It has no parent and deletes itself on close, so no pointer to it is kept here.
    auto *view = new PerformanceView(songs);
    // The stage as the user last set it out.
    view->setStageLayout(m_stageLayout);
    view->setHoldAtRepeats(m_holdAtRepeats);
    // Back where the user was.
    connect(view, &PerformanceView::closed, this, [this, view] {
        m_stageLayout = view->stageLayout();
        m_holdAtRepeats = view->holdsAtRepeats();
        m_window.activateWindow();
        emit stageClosed();
    });
    view->openOn(m_window.screen());
}

void StageDesk::showLibrary()
{
    LibraryDialog dialog(library(), m_dialogs, &m_window);
    // Accepting without a path counts as choosing nothing.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.chosenPath().isEmpty();
    // The keyboard back to the window (without a window manager nothing
    // gives it back when the dialog goes).
    m_window.activateWindow();
    if (!chosen)
        return;
    // A copy, since the queued call below runs after the dialog is destroyed.
    const QString path = dialog.chosenPath();
    if (dialog.performChosen()) {
        // A single song goes through the same reading and error messages as a set, as a set of one
        // entry with just its path filled in.
        SetEntry entry;
        entry.path = path;
        SetList one;
        one.entries.append(entry);
        performSetList(one, QString());
        return;
    }
    // After the dialog has gone: the discard guard may ask.
    QMetaObject::invokeMethod(
        this, [this, path] { m_controller.files().openDropped(path); }, Qt::QueuedConnection);
}

} // namespace plimsy
