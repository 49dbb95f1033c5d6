/*
 * Shows the songs of a SongbookList as rows and passes the user's changes on to that list or to
 * SongbookMaking. Edits go out through m_list, and its changed signal comes back to fillList,
 * which rebuilds the rows, while learned only has refreshNames rewrite their text. Row i stands
 * for entry i, and each row also carries its file in Qt::UserRole, so a rearranged widget can be
 * read back as an order of files. m_busy holds the panel still and is checked wherever Remove is
 * enabled or an outside drop arrives.
 */
#include "songbook_songs_panel.h"

#include "songbook_counted.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace plimsy {

namespace {

QPushButton *smallButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("songbookButton"));
    return button;
}

} // namespace

SongbookSongsPanel::SongbookSongsPanel(SongbookList &list, SongbookMaking &making, QWidget *parent)
    : QWidget(parent), m_list(list)
{
    QWidget *box = this;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    m_songsHeading = new QLabel(box);
    m_songsHeading->setObjectName(QStringLiteral("songbookLabel"));
    row->addWidget(m_songsHeading);
    row->addStretch();
    m_addFiles = smallButton(QStringLiteral("Add Files…"), box);
    m_addFolder = smallButton(QStringLiteral("Add Folder…"), box);
    m_remove = smallButton(QStringLiteral("Remove"), box);
    m_sort = smallButton(QStringLiteral("Sort ▾"), box);
    auto *sortMenu = new QMenu(m_sort);
    sortMenu->addAction(QStringLiteral("By Title"), this,
                        [this] { m_list.sortBy(SongbookOptions::Sort::Title); });
    sortMenu->addAction(QStringLiteral("By Artist"), this,
                        [this] { m_list.sortBy(SongbookOptions::Sort::Artist); });
    m_sort->setMenu(sortMenu);
    for (QPushButton *button : {m_addFiles, m_addFolder, m_remove, m_sort})
        row->addWidget(button);
    column->addLayout(row);

    m_songs = new QListWidget(box);
    m_songs->setObjectName(QStringLiteral("songbookList"));
    m_songs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // InternalMove lets the view handle only its own rows; drags from outside are taken up in
    // eventFilter.
    m_songs->setDragDropMode(QAbstractItemView::InternalMove);
    m_songs->setDefaultDropAction(Qt::MoveAction);
    // The view may measure one row and use that height for the others, which holds because
    // refreshNames keeps each text to one line.
    m_songs->setUniformItemSizes(true);
    m_songs->setAccessibleName(QStringLiteral("Songs in the book"));
    column->addWidget(m_songs, 1);

    connect(m_addFiles, &QPushButton::clicked, &making, &SongbookMaking::addFiles);
    connect(m_addFolder, &QPushButton::clicked, &making, &SongbookMaking::addFolder);
    connect(m_remove, &QPushButton::clicked, this, [this] { m_list.remove(chosenRows()); });
    connect(m_songs, &QListWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!m_busy && !m_songs->selectedItems().isEmpty()); });
    // A drop has rearranged the rows: the list follows, once the drop is
    // over.
    connect(m_songs->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        // Queued because a change of the list leads to fillList, which clears the widget, and rows
        // must not vanish while the model and view are still finishing the move.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QStringList files;
                for (int i = 0; i < m_songs->count(); ++i)
                    files.append(m_songs->item(i)->data(Qt::UserRole).toString());
                m_list.arrange(files);
            },
            Qt::QueuedConnection);
    });
    // The keyboard: Delete removes, Alt+Up and Alt+Down move a song.
    auto *removeKey =
        new QShortcut(QKeySequence::Delete, m_songs, nullptr, nullptr, Qt::WidgetShortcut);
    // Going through the button means Delete does nothing while Remove is disabled, so the busy
    // state and an empty selection need no check here.
    connect(removeKey, &QShortcut::activated, m_remove, &QPushButton::click);
    for (const int step : {-1, 1}) {
        auto *moveKey =
            new QShortcut(QKeySequence(Qt::ALT | (step < 0 ? Qt::Key_Up : Qt::Key_Down)), m_songs,
                          nullptr, nullptr, Qt::WidgetShortcut);
        connect(moveKey, &QShortcut::activated, this, [this, step] {
            const int row = m_songs->currentRow();
            // With three songs, Alt+Up on row 0 gives -1 and Alt+Down on row 2 gives 3, and both
            // stop here. A current row of -1 means there is none.
            if (row < 0 || row + step < 0 || row + step >= m_songs->count())
                return;
            m_list.move(row, row + step);
            // fillList restores a row number, not a song, so the current row is moved along by
            // hand and a repeated key press carries the same song further.
            m_songs->setCurrentRow(row + step);
        });
    }
    // A scroll area gets its drag and drop events on the viewport, so a filter on the list widget
    // itself would not see them.
    m_songs->viewport()->installEventFilter(this);
    connect(&m_list, &SongbookList::changed, this, &SongbookSongsPanel::fillList);
    connect(&m_list, &SongbookList::learned, this, &SongbookSongsPanel::refreshNames);
    // Must come last: filling touches the heading, the list and the Remove button, which all have
    // to exist.
    fillList();
}

namespace {

// The local files and folders an outside drag carries (none for the list's
// own rows, or anything else).
QStringList droppedPaths(const QDropEvent *event, const QWidget *list)
{
    if (event->source() == list || !event->mimeData()->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // Web addresses are skipped, so a drag with one local file and one web link yields one
        // path.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

bool SongbookSongsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_songs->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events both derive from QDropEvent, so one cast serves both.
        auto *drag = static_cast<QDropEvent *>(event);
        if (droppedPaths(drag, m_songs).isEmpty())
            return false; // the list's own rows, moved as usual
        if (m_busy) {
            drag->ignore();
        } else {
            // Answering with a copy tells the source program to keep its files; after a move it
            // might delete them.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList paths = droppedPaths(drop, m_songs);
        if (paths.isEmpty())
            return false;
        // While busy the drop is still consumed, so the view does not get to handle it, but
        // nothing is added.
        if (!m_busy) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            m_list.addFilesAndFolders(paths);
        }
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void SongbookSongsPanel::setBusy(bool busy)
{
    // Remembered as well as applied, since a later selection change or refill works out Remove's
    // state again.
    m_busy = busy;
    for (QWidget *input :
         std::initializer_list<QWidget *>{m_songs, m_addFiles, m_addFolder, m_sort})
        input->setEnabled(!busy);
    m_remove->setEnabled(!busy && !m_songs->selectedItems().isEmpty());
}

// Rows come in the order of selectedItems, which need not be ascending, and are valid only until
// the next fillList.
QList<int> SongbookSongsPanel::chosenRows() const
{
    QList<int> rows;
    for (QListWidgetItem *item : m_songs->selectedItems())
        rows.append(m_songs->row(item));
    return rows;
}

// Rebuilds all rows, so the selection is lost; only the current row and the scroll position are
// carried over by number.
void SongbookSongsPanel::fillList()
{
    const int current = m_songs->currentRow();
    const int scroll = m_songs->verticalScrollBar() ? m_songs->verticalScrollBar()->value() : 0;
    m_songs->clear();
    for (const SongbookEntry &entry : m_list.entries()) {
        auto *item = new QListWidgetItem(m_songs);
        item->setData(Qt::UserRole, entry.file);
        // Without Qt::ItemIsDropEnabled a dragged row can land between rows but not on one, where
        // it would replace that song's data.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    refreshNames();
    // If row 4 of five was current and one song is gone, the clamp gives 3; with no current row,
    // -1 becomes 0. NoUpdate makes the row current without selecting it, so a refill does not arm
    // Remove.
    if (m_songs->count() > 0)
        m_songs->setCurrentRow(std::clamp(current, 0, m_songs->count() - 1),
                               QItemSelectionModel::NoUpdate);
    m_songs->verticalScrollBar()->setValue(scroll);
    m_remove->setEnabled(!m_busy && !m_songs->selectedItems().isEmpty());
}

void SongbookSongsPanel::refreshNames()
{
    const QList<SongbookEntry> &entries = m_list.entries();
    const QColor problemColour(0xE5, 0x39, 0x35);
    // Bounded by both counts, so a difference between rows and entries cannot run past either end.
    for (int i = 0; i < m_songs->count() && i < entries.size(); ++i) {
        const SongbookEntry &entry = entries[i];
        QListWidgetItem *item = m_songs->item(i);
        // The name is filled in last, so a percent sign in it is not taken for a placeholder.
        QString text = QStringLiteral("%1   %2").arg(i + 1).arg(SongbookList::shownName(entry));
        if (!entry.problem.isEmpty()) {
            text += QStringLiteral("  ·  left out: ") + entry.problem;
            item->setForeground(problemColour);
        } else {
            if (!entry.artist.isEmpty())
                text += QStringLiteral("  ·  ") + entry.artist;
            // An empty value clears a red left from an earlier problem and brings back the normal
            // text colour.
            item->setData(Qt::ForegroundRole, QVariant());
        }
        // One line a song, whatever a name holds.
        item->setText(text.replace(u'\n', u' ').replace(u'\r', u' '));
        item->setToolTip(entry.problem.isEmpty() ? entry.file : entry.file + u'\n' + entry.problem);
    }
    // Entries with a problem stay in the total: 12 entries with 2 problems are counted as 12,
    // followed by "(2 left out)".
    int problems = 0;
    for (const SongbookEntry &entry : entries)
        problems += !entry.problem.isEmpty();
    QString heading = counted(int(entries.size()), "1 song", "%1 songs");
    if (problems > 0)
        heading += QStringLiteral(" (%1 left out)").arg(problems);
    m_songsHeading->setText(entries.isEmpty() ? QStringLiteral("Songs") : heading);
}

} // namespace plimsy
