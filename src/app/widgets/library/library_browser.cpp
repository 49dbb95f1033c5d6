/*
 * Searches the song index as the user types, fills a table with the matches and hands the chosen
 * songs' paths on through songsChosen. The search text and the watch's updates both end in
 * showSongs(), which rebuilds the rows, restores sort and selection and refreshes the count. The
 * status line is shared: followUpdate() may put a message there in place of the count, and
 * m_problemShown records which of the two it holds. Until the watch has an index ready, m_index is
 * null and the list stays empty.
 */
#include "library_browser.h"

#include "library_song_model.h"
#include "library_watch.h"
#include "platform/file_dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace plimsy {

namespace {

// The order is shared by the header labels and by the texts in showSongs(), which are looked up by
// these values. showDetails() hides from Key onwards, so Title and Artist must stay in front.
enum Column { Title, Artist, Key, Capo, Tempo, Time, Tags, FirstLine, ColumnCount };

} // namespace

LibraryBrowser::LibraryBrowser(LibraryWatch &watch, FileDialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_watch(watch), m_dialogs(dialogs)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *searchRow = new QHBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("findField"));
    m_search->setAccessibleName(QStringLiteral("Search the library"));
    m_search->setPlaceholderText(
        QStringLiteral("Search titles, artists, lyrics and tags \u2014 key:G  tag:christmas"));
    m_search->setClearButtonEnabled(true);
    // The field would keep the arrow keys and Enter to itself; eventFilter() turns them into moves
    // and choices in the list.
    m_search->installEventFilter(this);
    searchRow->addWidget(m_search, 1);
    m_addFolder = new QPushButton(QStringLiteral("Add Folder\u2026"), this);
    searchRow->addWidget(m_addFolder);
    layout->addLayout(searchRow);

    m_model = new LibrarySongModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Title"), QStringLiteral("Artist"),
                                        QStringLiteral("Key"), QStringLiteral("Capo"),
                                        QStringLiteral("Tempo"), QStringLiteral("Time"),
                                        QStringLiteral("Tags"), QStringLiteral("First line")});
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("libraryTable"));
    m_table->setAccessibleName(QStringLiteral("The library's songs"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setDragEnabled(true);
    m_table->setDragDropMode(QAbstractItemView::DragOnly);
    m_table->setDefaultDropAction(Qt::CopyAction);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    QHeaderView *header = m_table->horizontalHeader();
    header->setStretchLastSection(true);
    header->setSortIndicatorShown(false);
    header->setSectionsClickable(true);
    for (const auto &[column, width] :
         {std::pair{Title, 250}, std::pair{Artist, 150}, std::pair{Key, 56}, std::pair{Capo, 56},
          std::pair{Tempo, 64}, std::pair{Time, 56}, std::pair{Tags, 120}})
        header->resizeSection(column, width);
    // The index's own order (by title, or best matches first) until a
    // column is clicked; then that column's, kept while searching.
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        // The first click starts ascending on the clicked column, whatever order the hidden
        // indicator held. Later clicks take the section and order that the header has already set
        // by the time this runs.
        if (!m_userSorted) {
            m_userSorted = true;
            header->setSortIndicator(column, Qt::AscendingOrder);
        }
        header->setSortIndicatorShown(true);
        m_table->sortByColumn(header->sortIndicatorSection(), header->sortIndicatorOrder());
    });
    m_table->installEventFilter(this);
    layout->addWidget(m_table, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("songbookLabel"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    connect(m_search, &QLineEdit::textChanged, this, [this] {
        m_problemShown = false;
        showSongs();
    });
    // Enter on the table is caught in eventFilter() before the view sees it, so this serves
    // activation by mouse.
    connect(m_table, &QTableView::activated, this, [this] {
        if (const QStringList paths = chosenPaths(); !paths.isEmpty())
            emit songsChosen(paths);
    });
    connect(m_addFolder, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> folder = m_dialogs.openFolder())
            addFolder(*folder);
    });
    // Connected before update() is called below, so that the outcome of that run is not missed.
    connect(&m_watch, &LibraryWatch::updated, this, &LibraryBrowser::followUpdate);

    // What the index held when it was last brought up to date shows at
    // once; the files are read again behind it.
    if (m_watch.isReady()) {
        m_index = std::make_unique<LibraryIndex>(m_watch.indexPath());
        showSongs();
    }
    // A run already under way reports through the same signal, so a second one is not asked for.
    if (!m_watch.isBusy())
        m_watch.update();
    if (!m_index)
        say(QStringLiteral("Reading the library\u2026"), false);
}

LibraryBrowser::~LibraryBrowser() = default;

QStringList LibraryBrowser::chosenPaths() const
{
    // Selected rows need not arrive in list order, hence the sort below. With no selection the
    // current row stands in; with neither, the result is empty, and callers must check for that.
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty() && m_table->currentIndex().isValid())
        rows.append(m_table->currentIndex().row());
    std::sort(rows.begin(), rows.end());
    QStringList paths;
    // The path comes from the row's own item and not from m_songs: a column sort moves the model's
    // rows but leaves m_songs in the index's order, so row 3 need not be m_songs[3].
    for (const int row : rows)
        paths.append(m_model->index(row, Title).data(LibrarySongModel::PathRole).toString());
    return paths;
}

void LibraryBrowser::addFolder(const QString &folder)
{
    // Said before the watch is called, so that an outcome reported by followUpdate() replaces this
    // text and not the other way round.
    say(QStringLiteral("Reading %1\u2026").arg(folder), false);
    m_watch.addFolder(folder);
}

void LibraryBrowser::showDetails(bool shown)
{
    for (int column = Key; column < ColumnCount; ++column)
        m_table->setColumnHidden(column, !shown);
    m_table->horizontalHeader()->resizeSection(Title, shown ? 250 : 200);
}

// Runs at the end of each update the watch reports. Of the possible messages one is shown: an
// error goes before the notice of a rebuilt index, and that before the tally of an added folder.
void LibraryBrowser::followUpdate(const LibraryUpdate &update, const QString &added)
{
    // A damaged index was made anew under us: read the new one.
    if (!m_index || update.rebuilt)
        m_index = std::make_unique<LibraryIndex>(m_watch.indexPath());
    // The list is refreshed first and the message written after it, since showSongs() puts the
    // count in the status line and would otherwise wipe the message out.
    m_problemShown = false;
    showSongs();
    // Assumes that one of the branches below has something to say; the last one takes this back,
    // and the count is told instead.
    m_problemShown = true;
    if (!update.error.isEmpty())
        say(update.error, true);
    else if (update.rebuilt)
        say(QStringLiteral("The library's index was damaged and was made anew: add your folders "
                           "again."),
            true);
    else if (!added.isEmpty()) {
        // With 12 songs added from "Hymns" and 2 unreadable files, the line gives both numbers but
        // names just the first of the two files and its problem, and is styled as a problem.
        QString text = QStringLiteral("%1 songs added from %2.").arg(update.added).arg(added);
        if (!update.problems.isEmpty())
            text += QStringLiteral(" %1 files could not be read, such as %2: %3.")
                        .arg(update.problems.size())
                        .arg(update.problems.first().first, update.problems.first().second);
        say(text, !update.problems.isEmpty());
    } else
        m_problemShown = false;
    if (!m_problemShown)
        tellCount();
}

void LibraryBrowser::showSongs()
{
    // The first update creates the index and calls here again, so typing before that loses
    // nothing: the text is read from the field then.
    if (!m_index)
        return;
    // The chosen songs stay chosen when the list is made anew.
    const QStringList chosen = chosenPaths();
    m_songs = m_index->search(m_search->text(), 2000);
    // Emptying the rows drops the old items and the selection with them, which is why the chosen
    // paths were read beforehand. The columns and their header labels survive this, as they would
    // not survive clear().
    m_model->setRowCount(0);
    m_model->setRowCount(int(m_songs.size()));
    for (int row = 0; row < m_songs.size(); ++row) {
        const LibrarySong &song = m_songs[row];
        // Must follow the order of the Column values. A capo or tempo of 0 becomes an empty cell.
        const QStringList texts{song.title,
                                song.artist,
                                song.key,
                                song.capo ? QString::number(song.capo) : QString(),
                                song.bpm ? QString::number(song.bpm) : QString(),
                                song.time,
                                song.tags.join(QStringLiteral(", ")),
                                song.firstLine};
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QStandardItem(texts[column]);
            // Numbers sort as numbers; every cell knows its song.
            if ((column == Capo || column == Tempo) && !texts[column].isEmpty())
                item->setData(texts[column].toInt(), Qt::DisplayRole);
            // Stored in every column because a drag, like chosenPaths(), reads it from the first
            // cell of a row.
            item->setData(song.path, LibrarySongModel::PathRole);
            item->setToolTip(column == Title ? song.path : texts[column]);
            m_model->setItem(row, column, item);
        }
    }
    // New rows come in the index's order, so the user's sort has to be applied again. This
    // precedes the search for the row to keep, because sorting changes row numbers.
    if (m_userSorted)
        m_table->sortByColumn(m_table->horizontalHeader()->sortIndicatorSection(),
                              m_table->horizontalHeader()->sortIndicatorOrder());
    // Finds the topmost row, in the order now shown, whose song was chosen before. If the new
    // results hold none of them, -1 becomes row 0 below, so that Enter in the search field has a
    // song to choose.
    int keep = -1;
    for (int row = 0; row < m_model->rowCount() && keep < 0; ++row) {
        if (chosen.contains(m_model->index(row, Title).data(LibrarySongModel::PathRole)))
            keep = row;
    }
    if (m_model->rowCount() > 0)
        m_table->selectRow(std::max(keep, 0));
    if (!m_problemShown)
        tellCount();
}

void LibraryBrowser::tellCount()
{
    // The total is that of the whole index, not of the matches: a search without hits among 300
    // songs reads "0 of 300 songs", while the hint to add a folder is kept for an index without
    // songs or folders.
    const int total = m_index ? m_index->songCount() : 0;
    const int folders = m_index ? int(m_index->folders().size()) : 0;
    if (total == 0)
        say(folders == 0 ? QStringLiteral("No songs yet: Add Folder\u2026 brings in the song "
                                          "files, ChordPro files and chord charts of a folder.")
                         : QStringLiteral("No songs in the folders added."),
            false);
    else if (m_search->text().trimmed().isEmpty())
        say(QStringLiteral("%1 songs in %2 %3")
                .arg(total)
                .arg(folders)
                .arg(folders == 1 ? QStringLiteral("folder") : QStringLiteral("folders")),
            false);
    else
        say(QStringLiteral("%1 of %2 songs").arg(m_songs.size()).arg(total), false);
}

void LibraryBrowser::say(const QString &text, bool problem)
{
    m_status->setText(text);
    // A style sheet rule that tests a property is not evaluated again when the property changes,
    // so the label is unpolished and polished to take its new look.
    m_status->setProperty("problem", problem);
    m_status->style()->unpolish(m_status);
    m_status->style()->polish(m_status);
}

bool LibraryBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // Serves both the search field and the table. Up and Down are taken over for the field alone,
    // as the table moves by itself.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Up and Down walk the list from the search field; Enter chooses.
        if (watched == m_search && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            // Without a current row the row number is -1, so Down gives 0 and Up gives -2, clamped
            // to 0. At the last of 10 rows Down stays on 9. The inner max keeps the upper bound
            // from falling below the lower one when the list is empty, which std::clamp does not
            // allow.
            const int row =
                std::clamp(m_table->currentIndex().row() + (key->key() == Qt::Key_Down ? 1 : -1), 0,
                           std::max(m_model->rowCount() - 1, 0));
            m_table->selectRow(row);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (const QStringList paths = chosenPaths(); !paths.isEmpty())
                emit songsChosen(paths);
            // Enter stops here even when nothing is chosen. Passed on, it would make the table
            // activate its row and emit songsChosen a second time, or could press a default button
            // of the surrounding dialog.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace plimsy
