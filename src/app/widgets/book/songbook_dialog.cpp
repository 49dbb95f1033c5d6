#include "songbook_dialog.h"

#include "theory/instrument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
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

QString counted(int count, const char *one, const char *many)
{
    return count == 1 ? QString::fromUtf8(one)
                      : QString::fromUtf8(many).arg(QLocale().toString(count));
}

} // namespace

SongbookDialog::SongbookDialog(QWidget *parent)
    : CardDialog(parent), m_dialogs(this),
      m_making(std::make_unique<SongbookMaking>(m_list, m_jobs, m_timers, m_dialogs))
{
    setWindowTitle(QStringLiteral("Make Songbook"));
    setObjectName(QStringLiteral("songbookDialog"));
    auto *layout = new QVBoxLayout(card());
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    auto *heading = new QLabel(QStringLiteral("Make Songbook"), card());
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);

    auto *titleRow = new QHBoxLayout;
    auto *titleLabel = new QLabel(QStringLiteral("Title"), card());
    titleLabel->setObjectName(QStringLiteral("songbookLabel"));
    m_title = new QLineEdit(card());
    m_title->setObjectName(QStringLiteral("songbookField"));
    m_title->setPlaceholderText(QStringLiteral("The book's title page (none when empty)"));
    m_title->setMaxLength(200);
    titleLabel->setBuddy(m_title);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(m_title, 1);
    layout->addLayout(titleRow);

    layout->addWidget(buildSongs(), 1);
    layout->addWidget(buildOptions());
    layout->addWidget(buildFooter());

    connect(m_title, &QLineEdit::textChanged, this, &SongbookDialog::applyOptions);
    connect(&m_list, &SongbookList::changed, this, &SongbookDialog::fillList);
    connect(&m_list, &SongbookList::learned, this, &SongbookDialog::refreshNames);
    connect(m_making.get(), &SongbookMaking::stateChanged, this, &SongbookDialog::refreshState);
    connect(m_making.get(), &SongbookMaking::made, this, &SongbookDialog::showMade);
    connect(m_making.get(), &SongbookMaking::told, this, &SongbookDialog::showTold);
    m_progressPoll.setInterval(100);
    connect(&m_progressPoll, &QTimer::timeout, this, &SongbookDialog::refreshState);
    applyOptions();
    fillList();
    refreshState();
}

SongbookDialog::~SongbookDialog()
{
    // The making first (it cancels its jobs), then the jobs' thread.
    m_making.reset();
}

QSize SongbookDialog::cardSize(QSize room) const
{
    return QSize(std::min(760, room.width() - 32), std::min(640, room.height() - 32));
}

QWidget *SongbookDialog::buildSongs()
{
    auto *box = new QWidget(card());
    auto *column = new QVBoxLayout(box);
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
    m_songs->setDragDropMode(QAbstractItemView::InternalMove);
    m_songs->setDefaultDropAction(Qt::MoveAction);
    m_songs->setUniformItemSizes(true);
    m_songs->setAccessibleName(QStringLiteral("Songs in the book"));
    column->addWidget(m_songs, 1);

    connect(m_addFiles, &QPushButton::clicked, m_making.get(), &SongbookMaking::addFiles);
    connect(m_addFolder, &QPushButton::clicked, m_making.get(), &SongbookMaking::addFolder);
    connect(m_remove, &QPushButton::clicked, this, [this] { m_list.remove(chosenRows()); });
    connect(m_songs, &QListWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!m_songs->selectedItems().isEmpty()); });
    // A drop has rearranged the rows: the list follows, once the drop is
    // over.
    connect(m_songs->model(), &QAbstractItemModel::rowsMoved, this, [this] {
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
    connect(removeKey, &QShortcut::activated, m_remove, &QPushButton::click);
    for (const int step : {-1, 1}) {
        auto *moveKey =
            new QShortcut(QKeySequence(Qt::ALT | (step < 0 ? Qt::Key_Up : Qt::Key_Down)), m_songs,
                          nullptr, nullptr, Qt::WidgetShortcut);
        connect(moveKey, &QShortcut::activated, this, [this, step] {
            const int row = m_songs->currentRow();
            if (row < 0 || row + step < 0 || row + step >= m_songs->count())
                return;
            m_list.move(row, row + step);
            m_songs->setCurrentRow(row + step);
        });
    }
    return box;
}

QWidget *SongbookDialog::buildOptions()
{
    auto *box = new QWidget(card());
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    const auto check = [box](const QString &text, bool on) {
        auto *option = new QCheckBox(text, box);
        option->setObjectName(QStringLiteral("songbookOption"));
        option->setChecked(on);
        return option;
    };
    m_contents = check(QStringLiteral("Contents"), true);
    m_indexFirstLines = check(QStringLiteral("Index of First Lines"), false);
    m_indexArtists = check(QStringLiteral("Index of Artists"), false);
    m_rightPages = check(QStringLiteral("Songs Start on Right-Hand Pages"), false);
    m_spreads = check(QStringLiteral("Two-Page Songs Face Each Other"), false);
    grid->addWidget(m_contents, 0, 0);
    grid->addWidget(m_indexFirstLines, 1, 0);
    grid->addWidget(m_indexArtists, 2, 0);
    grid->addWidget(m_rightPages, 0, 1);
    grid->addWidget(m_spreads, 1, 1);

    const auto combo = [box, grid](const QString &label, int row) {
        auto *caption = new QLabel(label, box);
        caption->setObjectName(QStringLiteral("songbookOption"));
        auto *choice = new QComboBox(box);
        choice->setObjectName(QStringLiteral("songbookChoice"));
        caption->setBuddy(choice);
        grid->addWidget(caption, row, 2);
        grid->addWidget(choice, row, 3);
        return choice;
    };
    m_diagrams = combo(QStringLiteral("Diagrams"), 0);
    m_diagrams->addItem(QStringLiteral("As Each Song Has Them"), QString());
    m_diagrams->addItem(QStringLiteral("None"), QStringLiteral("none"));
    for (const Instrument &instrument : Instrument::all())
        m_diagrams->addItem(instrument.name, instrument.id);
    m_chordNames = combo(QStringLiteral("Chords"), 1);
    m_chordNames->addItem(QStringLiteral("Letters"), int(ChordNames::Letters));
    m_chordNames->addItem(QStringLiteral("Numbers"), int(ChordNames::Numbers));
    m_chordNames->addItem(QStringLiteral("Roman Numerals"), int(ChordNames::Roman));
    grid->setColumnStretch(1, 1);

    for (QCheckBox *option :
         {m_contents, m_indexFirstLines, m_indexArtists, m_rightPages, m_spreads})
        connect(option, &QCheckBox::toggled, this, &SongbookDialog::applyOptions);
    for (QComboBox *choice : {m_diagrams, m_chordNames})
        connect(choice, &QComboBox::currentIndexChanged, this, &SongbookDialog::applyOptions);
    // Facing pages and right-hand starts ask for opposite things; one at a
    // time.
    connect(m_rightPages, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_spreads->setChecked(false);
    });
    connect(m_spreads, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_rightPages->setChecked(false);
    });
    return box;
}

QWidget *SongbookDialog::buildFooter()
{
    auto *box = new QWidget(card());
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(6);
    auto *statusRow = new QHBoxLayout;
    m_status = new QLabel(box);
    m_status->setObjectName(QStringLiteral("songbookStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_progress = new QProgressBar(box);
    m_progress->setObjectName(QStringLiteral("songbookProgress"));
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(200);
    m_progress->setFixedHeight(6);
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_progress);
    column->addLayout(statusRow);

    auto *buttons = new QHBoxLayout;
    m_openBook = new QPushButton(QStringLiteral("Open Songbook"), box);
    m_openBook->setObjectName(QStringLiteral("textButton"));
    m_openBook->hide();
    buttons->addWidget(m_openBook);
    buttons->addStretch();
    m_close = new QPushButton(QStringLiteral("Close"), box);
    m_close->setObjectName(QStringLiteral("textButton"));
    m_close->setAutoDefault(false);
    m_make = new QPushButton(QStringLiteral("Make Songbook…"), box);
    m_make->setObjectName(QStringLiteral("filledButton"));
    m_make->setDefault(true);
    buttons->addWidget(m_close);
    buttons->addWidget(m_make);
    column->addLayout(buttons);

    connect(m_openBook, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(m_madePath)); });
    connect(m_close, &QPushButton::clicked, this, &SongbookDialog::reject);
    connect(m_make, &QPushButton::clicked, this, [this] {
        m_told.clear();
        m_madePath.clear();
        m_openBook->hide();
        m_making->make();
        refreshState();
    });
    return box;
}

void SongbookDialog::applyOptions()
{
    // What was said of the last book is of another book now.
    m_told.clear();
    SongbookOptions options;
    options.title = m_title->text().trimmed();
    if (!options.title.isEmpty())
        options.date =
            QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
    options.contents = m_contents->isChecked();
    options.indexFirstLines = m_indexFirstLines->isChecked();
    options.indexArtists = m_indexArtists->isChecked();
    options.startOnRightPage = m_rightPages->isChecked();
    options.twoPageSpread = m_spreads->isChecked();
    options.adjust = songbookRenderOptions(m_diagrams->currentData().toString(),
                                           ChordNames(m_chordNames->currentData().toInt()));
    m_making->setOptions(options);
}

QList<int> SongbookDialog::chosenRows() const
{
    QList<int> rows;
    for (QListWidgetItem *item : m_songs->selectedItems())
        rows.append(m_songs->row(item));
    return rows;
}

void SongbookDialog::fillList()
{
    m_told.clear();
    const int current = m_songs->currentRow();
    const int scroll = m_songs->verticalScrollBar() ? m_songs->verticalScrollBar()->value() : 0;
    m_songs->clear();
    for (const SongbookEntry &entry : m_list.entries()) {
        auto *item = new QListWidgetItem(m_songs);
        item->setData(Qt::UserRole, entry.file);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    refreshNames();
    if (m_songs->count() > 0)
        m_songs->setCurrentRow(std::clamp(current, 0, m_songs->count() - 1),
                               QItemSelectionModel::NoUpdate);
    m_songs->verticalScrollBar()->setValue(scroll);
    m_remove->setEnabled(!m_songs->selectedItems().isEmpty());
}

void SongbookDialog::refreshNames()
{
    const QList<SongbookEntry> &entries = m_list.entries();
    const QColor problemColour(0xE5, 0x39, 0x35);
    for (int i = 0; i < m_songs->count() && i < entries.size(); ++i) {
        const SongbookEntry &entry = entries[i];
        QListWidgetItem *item = m_songs->item(i);
        QString text = QStringLiteral("%1   %2").arg(i + 1).arg(SongbookList::shownName(entry));
        if (!entry.problem.isEmpty()) {
            text += QStringLiteral("  ·  left out: ") + entry.problem;
            item->setForeground(problemColour);
        } else {
            if (!entry.artist.isEmpty())
                text += QStringLiteral("  ·  ") + entry.artist;
            item->setData(Qt::ForegroundRole, QVariant());
        }
        item->setText(text);
        item->setToolTip(entry.problem.isEmpty() ? entry.file : entry.file + u'\n' + entry.problem);
    }
    int problems = 0;
    for (const SongbookEntry &entry : entries)
        problems += !entry.problem.isEmpty();
    QString heading = counted(int(entries.size()), "1 song", "%1 songs");
    if (problems > 0)
        heading += QStringLiteral(" (%1 left out)").arg(problems);
    m_songsHeading->setText(entries.isEmpty() ? QStringLiteral("Songs") : heading);
}

void SongbookDialog::refreshState()
{
    const bool making = m_making->isMaking();
    const bool counting = m_making->isCounting();
    const SongbookMaking::Progress progress = m_making->progress();
    if (making || counting) {
        if (!m_progressPoll.isActive())
            m_progressPoll.start();
    } else {
        m_progressPoll.stop();
    }
    m_progress->setVisible(making);
    if (making) {
        m_progress->setRange(0, std::max(progress.total, 1));
        m_progress->setValue(progress.done);
    }
    QString status;
    if (making) {
        status = progress.text;
    } else if (!m_told.isEmpty()) {
        status = m_told;
    } else if (m_list.entries().isEmpty()) {
        status = QStringLiteral(
            "Add song files, ChordPro files or chord charts, or a whole folder of them.");
    } else if (const std::optional<int> pages = m_making->pageCount()) {
        status = counted(*pages, "1 page", "%1 pages") + QStringLiteral(" · ") +
                 counted(m_making->songCount(), "1 song", "%1 songs");
    } else {
        status = counting ? QStringLiteral("Counting pages… ") + progress.text
                          : QStringLiteral("Counting pages…");
    }
    m_status->setText(status);
    m_status->setProperty("problem", !making && m_toldProblem && !m_told.isEmpty());
    m_status->style()->unpolish(m_status);
    m_status->style()->polish(m_status);
    m_make->setEnabled(!making && !m_list.entries().isEmpty());
    m_close->setText(making ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    for (QWidget *input : std::initializer_list<QWidget *>{
             m_title, m_songs, m_addFiles, m_addFolder, m_sort, m_contents, m_indexFirstLines,
             m_indexArtists, m_rightPages, m_spreads, m_diagrams, m_chordNames})
        input->setEnabled(!making);
    m_remove->setEnabled(!making && !m_songs->selectedItems().isEmpty());
}

void SongbookDialog::showMade(const QString &path, int pages, int songs, int problems)
{
    m_madePath = path;
    m_toldProblem = false;
    m_told = QStringLiteral("Saved “%1”: %2, %3.")
                 .arg(QFileInfo(path).fileName(), counted(pages, "1 page", "%1 pages"),
                      counted(songs, "1 song", "%1 songs"));
    if (problems > 0)
        m_told += u' ' + counted(problems, "1 file was left out (in red above).",
                                 "%1 files were left out (in red above).");
    m_openBook->show();
    refreshState();
}

void SongbookDialog::showTold(const QString &message, bool problem)
{
    m_told = message;
    m_toldProblem = problem;
    refreshState();
}

void SongbookDialog::reject()
{
    // While the book is made, Escape and Cancel stop the making.
    if (m_making->isMaking()) {
        m_making->cancel();
        return;
    }
    CardDialog::reject();
}

} // namespace plimsy
