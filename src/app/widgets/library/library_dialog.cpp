#include "library_dialog.h"

#include "library/library_index.h"
#include "platform/file_dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace plimsy {

namespace {

enum Column { Title, Artist, Key, Capo, Tempo, Time, Tags, FirstLine, ColumnCount };

} // namespace

LibraryDialog::LibraryDialog(const QString &indexPath, FileDialogs &dialogs, QWidget *parent)
    : CardDialog(parent), m_dialogs(dialogs), m_index(std::make_unique<LibraryIndex>(indexPath))
{
    setWindowTitle(QStringLiteral("Library"));
    setObjectName(QStringLiteral("libraryDialog"));
    auto *layout = new QVBoxLayout(card());
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    auto *heading = new QLabel(QStringLiteral("Library"), card());
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);

    auto *searchRow = new QHBoxLayout;
    m_search = new QLineEdit(card());
    m_search->setObjectName(QStringLiteral("findField"));
    m_search->setAccessibleName(QStringLiteral("Search the library"));
    m_search->setPlaceholderText(
        QStringLiteral("Search titles, artists, lyrics and tags \u2014 key:G  tag:christmas"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    searchRow->addWidget(m_search, 1);
    m_addFolder = new QPushButton(QStringLiteral("Add Folder\u2026"), card());
    searchRow->addWidget(m_addFolder);
    layout->addLayout(searchRow);

    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Title"), QStringLiteral("Artist"),
                                        QStringLiteral("Key"), QStringLiteral("Capo"),
                                        QStringLiteral("Tempo"), QStringLiteral("Time"),
                                        QStringLiteral("Tags"), QStringLiteral("First line")});
    m_table = new QTableView(card());
    m_table->setObjectName(QStringLiteral("libraryTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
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
        if (!m_userSorted) {
            m_userSorted = true;
            header->setSortIndicator(column, Qt::AscendingOrder);
        }
        header->setSortIndicatorShown(true);
        m_table->sortByColumn(header->sortIndicatorSection(), header->sortIndicatorOrder());
    });
    m_table->setWordWrap(false);
    m_table->installEventFilter(this);
    layout->addWidget(m_table, 1);
    m_status = new QLabel(card());
    m_status->setObjectName(QStringLiteral("songbookLabel"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    connect(m_search, &QLineEdit::textChanged, this, &LibraryDialog::showSongs);
    connect(m_table, &QTableView::activated, this,
            [this](const QModelIndex &index) { chooseRow(index.row()); });
    connect(m_addFolder, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> folder = m_dialogs.openFolder())
            addFolder(*folder);
    });

    if (!m_index->error().isEmpty()) {
        say(QStringLiteral("The library cannot be opened: %1").arg(m_index->error()), true);
        m_search->setEnabled(false);
        m_addFolder->setEnabled(false);
        return;
    }
    // The files are the truth: what changed since the last time is read.
    const LibraryUpdate update = m_index->update();
    showSongs();
    if (!update.error.isEmpty())
        say(update.error, true);
    else if (m_index->wasRebuilt())
        say(QStringLiteral("The library's index was damaged and was made anew: add your folders "
                           "again."),
            true);
    m_search->setFocus(Qt::OtherFocusReason);
}

LibraryDialog::~LibraryDialog() = default;

QSize LibraryDialog::cardSize(QSize room) const
{
    return QSize(std::min(980, room.width() - 32), std::min(680, room.height() - 32));
}

void LibraryDialog::addFolder(const QString &folder)
{
    const LibraryUpdate update = m_index->addFolders({folder});
    showSongs();
    if (!update.error.isEmpty()) {
        say(update.error, true);
        return;
    }
    QString text = QStringLiteral("%1 songs added from %2.").arg(update.added).arg(folder);
    if (!update.problems.isEmpty())
        text += QStringLiteral(" %1 files could not be read, such as %2: %3.")
                    .arg(update.problems.size())
                    .arg(update.problems.first().first, update.problems.first().second);
    say(text, !update.problems.isEmpty());
}

void LibraryDialog::showSongs()
{
    m_songs = m_index->search(m_search->text(), 2000);
    m_model->setRowCount(0);
    m_model->setRowCount(int(m_songs.size()));
    for (int row = 0; row < m_songs.size(); ++row) {
        const LibrarySong &song = m_songs[row];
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
            item->setData(row, Qt::UserRole);
            item->setToolTip(column == Title ? song.path : texts[column]);
            m_model->setItem(row, column, item);
        }
    }
    if (m_userSorted)
        m_table->sortByColumn(m_table->horizontalHeader()->sortIndicatorSection(),
                              m_table->horizontalHeader()->sortIndicatorOrder());
    if (!m_songs.isEmpty())
        m_table->selectRow(0);
    const int total = m_index->songCount();
    const int folders = int(m_index->folders().size());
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

void LibraryDialog::chooseRow(int row)
{
    const QModelIndex index = m_model->index(row, Title);
    if (!index.isValid())
        return;
    const int song = index.data(Qt::UserRole).toInt();
    if (song < 0 || song >= m_songs.size())
        return;
    m_chosen = m_songs[song].path;
    accept();
}

void LibraryDialog::say(const QString &text, bool problem)
{
    m_status->setText(text);
    m_status->setProperty("problem", problem);
    m_status->style()->unpolish(m_status);
    m_status->style()->polish(m_status);
}

bool LibraryDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Up and Down walk the list from the search field; Enter opens.
        if (watched == m_search && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            const int row =
                std::clamp(m_table->currentIndex().row() + (key->key() == Qt::Key_Down ? 1 : -1), 0,
                           std::max(m_model->rowCount() - 1, 0));
            m_table->selectRow(row);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            chooseRow(m_table->currentIndex().isValid() ? m_table->currentIndex().row() : 0);
            return true;
        }
    }
    return CardDialog::eventFilter(watched, event);
}

} // namespace plimsy
