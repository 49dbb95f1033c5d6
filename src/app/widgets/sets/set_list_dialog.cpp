/*
 * Lets the user put together a set of songs, give entries their own key, capo, time and note, and
 * save, print or perform the set or make a book of it. The set lives in m_editing: widgets pass
 * edits to it, and its changed signal runs refresh, which rebuilds the list and then has showEntry
 * fill the fields for the current row. m_refreshing is set while code fills the widgets, so that
 * the capo box does not write back. Songs arrive from the file dialog, the library pane or a drop
 * caught in eventFilter. Messages share one status line, which refresh overwrites.
 */
#include "set_list_dialog.h"

#include "book/set_list_sheet.h"
#include "book/set_songs.h"
#include "book/songbook_builder.h"
#include "format/set_list_file.h"
#include "io/file_access.h"
#include "library/library_index.h"
#include "library_watch.h"
#include "platform/file_dialogs.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/chord_sheet_pdf.h"
#include "sheet/sheet_font.h"
#include "widgets/library/library_browser.h"

#include <QComboBox>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace plimsy {

SetListDialog::SetListDialog(LibraryWatch &library, FileDialogs &dialogs, QWidget *parent)
    : CardDialog(parent), m_dialogs(dialogs)
{
    setWindowTitle(QStringLiteral("Set List"));
    setObjectName(QStringLiteral("setListDialog"));
    auto *outer = new QVBoxLayout(card());
    outer->setContentsMargins(24, 20, 24, 16);
    outer->setSpacing(8);
    // The set's file beside the heading; what is made of it at the foot.
    auto *top = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("Set List"), card());
    heading->setObjectName(QStringLiteral("dialogTitle"));
    top->addWidget(heading);
    top->addStretch(1);
    outer->addLayout(top);

    // The library on the left, the set on the right: songs go across by
    // dragging, or by Enter on the library's list.
    auto *splitter = new QSplitter(card());
    splitter->setChildrenCollapsible(false);
    // Children created with the splitter as parent become its panes in order of creation, so the
    // library is pane 0 and the set pane 1 for the stretch factors below.
    m_library = new LibraryBrowser(library, dialogs, splitter);
    m_library->showDetails(false);
    auto *setPane = new QWidget(splitter);
    auto *layout = new QVBoxLayout(setPane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    // Taken as shares of the room until the dialog is first shown.
    splitter->setSizes({420, 630});
    outer->addWidget(splitter, 1);

    // The set's name on a row of its own, its date and venue under it.
    auto *about = new QGridLayout;
    // Puts a caption in the given column and its edit in the next, over span columns. The name's
    // edit covers columns 1 to 3; date and venue share the row below as 0 and 1, 2 and 3.
    const auto field = [this, about](const QString &label, const QString &placeholder, int row,
                                     int column, int span) {
        auto *caption = new QLabel(label, card());
        caption->setObjectName(QStringLiteral("songbookLabel"));
        auto *edit = new QLineEdit(card());
        edit->setObjectName(QStringLiteral("songbookField"));
        edit->setPlaceholderText(placeholder);
        edit->setMaxLength(200);
        caption->setBuddy(edit);
        about->addWidget(caption, row, column);
        about->addWidget(edit, row, column + 1, 1, span);
        return edit;
    };
    m_name = field(QStringLiteral("Name"), QStringLiteral("Friday at the Anchor"), 0, 0, 3);
    m_date = field(QStringLiteral("Date"), QStringLiteral("2026-12-24"), 1, 0, 1);
    m_venue = field(QStringLiteral("Venue"), QStringLiteral("Where it is played"), 1, 2, 1);
    about->setColumnStretch(1, 1);
    about->setColumnStretch(3, 2);
    layout->addLayout(about);

    m_list = new QListWidget(card());
    m_list->setObjectName(QStringLiteral("setEntries"));
    m_list->setAccessibleName(QStringLiteral("The set's songs"));
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    // Two filters, because the events go to different widgets: keys reach the list, drags and
    // drops reach its viewport.
    m_list->installEventFilter(this);
    // Songs dropped from the library, or from a file manager.
    m_list->viewport()->installEventFilter(this);
    auto *songsCaption = new QLabel(
        QStringLiteral("Songs \u2014 drag them in from the library, or press Enter on one"),
        card());
    songsCaption->setObjectName(QStringLiteral("songbookLabel"));
    songsCaption->setBuddy(m_list);
    layout->addWidget(songsCaption);
    layout->addWidget(m_list, 1);

    auto *entry = new QGridLayout;
    const auto caption = [this](const QString &text) {
        auto *label = new QLabel(text, card());
        label->setObjectName(QStringLiteral("songbookLabel"));
        return label;
    };
    m_key = new QComboBox(card());
    // Index 0 stands for no key of the entry's own. The other items are key names, which the
    // activated handler turns back into keys with fromName.
    m_key->addItem(QStringLiteral("The song's key"));
    for (const bool minor : {false, true}) {
        for (const QString &tonic : MusicalKey::tonics(minor))
            m_key->addItem(MusicalKey{tonic, minor}.name());
    }
    m_capo = new QSpinBox(card());
    // The minimum, -1, is shown as the special text and means the entry sets no capo. 0 is a real
    // value and is stored as such.
    m_capo->setRange(-1, 11);
    m_capo->setSpecialValueText(QStringLiteral("The song's"));
    m_capo->setValue(-1);
    m_note = new QLineEdit(card());
    m_note->setPlaceholderText(QStringLiteral("start slow, skip the bridge\u2026"));
    m_note->setMaxLength(300);
    m_time = new QLineEdit(card());
    m_time->setPlaceholderText(QStringLiteral("3:20"));
    m_time->setMaxLength(8);
    entry->addWidget(caption(QStringLiteral("Key")), 0, 0);
    entry->addWidget(m_key, 0, 1);
    entry->addWidget(caption(QStringLiteral("Capo")), 0, 2);
    entry->addWidget(m_capo, 0, 3);
    entry->addWidget(caption(QStringLiteral("Time")), 0, 4);
    entry->addWidget(m_time, 0, 5);
    // The note under the rest: the room a note needs, even in a narrow pane.
    entry->addWidget(caption(QStringLiteral("Note")), 1, 0);
    entry->addWidget(m_note, 1, 1, 1, 6);
    entry->setColumnStretch(6, 1);
    layout->addLayout(entry);

    auto *adding = new QHBoxLayout;
    auto *addFiles = new QPushButton(QStringLiteral("Add Songs\u2026"), card());
    auto *remove = new QPushButton(QStringLiteral("Remove"), card());
    m_total = new QLabel(card());
    m_total->setObjectName(QStringLiteral("songbookLabel"));
    for (QPushButton *button : {addFiles, remove})
        adding->addWidget(button);
    adding->addStretch(1);
    adding->addWidget(m_total);
    layout->addLayout(adding);
    m_status = new QLabel(card());
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto *footer = new QHBoxLayout;
    QList<QPushButton *> buttons;
    // The order matters: the first four go beside the heading, the rest to the foot, and the
    // connections below pick the buttons by index, from 0 for New to 6 for Perform.
    for (const char *text : {"New", "Open\u2026", "Save", "Save As\u2026", "Print List\u2026",
                             "Make Book\u2026", "Perform"})
        buttons.append(new QPushButton(QString::fromUtf8(text), card()));
    for (int i = 0; i < buttons.size(); ++i)
        (i < 4 ? top : footer)->addWidget(buttons[i]);
    footer->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Close"), card());
    footer->addWidget(close);
    outer->addLayout(footer);

    connect(&m_editing, &SetListEditing::changed, this, &SetListDialog::refresh);
    // A song of the set saved, moved or removed while the list shows it.
    connect(&library, &LibraryWatch::updated, &m_editing, &SetListEditing::recheck);
    // textEdited is emitted for the user's typing and not for setText, so refresh can fill these
    // fields without sending the text back.
    connect(m_name, &QLineEdit::textEdited, &m_editing, &SetListEditing::setName);
    connect(m_venue, &QLineEdit::textEdited, &m_editing, &SetListEditing::setVenue);
    connect(m_date, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_date->text().trimmed();
        // An empty date is accepted. Text that is no real date, such as 2026-02-30, is only
        // reported and m_editing keeps the date it had.
        if (text.isEmpty() || QDate::fromString(text, Qt::ISODate).isValid())
            m_editing.setDate(text);
        else
            say(QStringLiteral("The date is written as 2026-12-24."), true);
    });
    connect(m_list, &QListWidget::currentRowChanged, this, &SetListDialog::showEntry);
    // A drag in the list: the set follows the row that moved.
    connect(m_list->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int from, int, const QModelIndex &, int to) {
                // Qt gives the target as the row to insert before, counted while the moved row is
                // still in place. Dragging row 1 below row 3 reports 4, so the set moves it to 3;
                // dragging row 3 up to row 1 reports 1, which is used as it is.
                m_editing.move(from, to > from ? to - 1 : to);
            });
    // activated comes from the user's choice alone, so showEntry can set the index without a
    // guard.
    connect(m_key, &QComboBox::activated, this, [this](int index) {
        m_editing.setKey(current(),
                         index == 0 ? std::nullopt : MusicalKey::fromName(m_key->itemText(index)));
    });
    connect(m_capo, &QSpinBox::valueChanged, this, [this](int capo) {
        // valueChanged also fires for setValue, so without this test showing an entry would count
        // as an edit of its capo.
        if (!m_refreshing)
            m_editing.setCapo(current(), capo < 0 ? std::nullopt : std::optional<int>(capo));
    });
    connect(m_note, &QLineEdit::textEdited, this,
            [this](const QString &note) { m_editing.setNote(current(), note); });
    connect(m_time, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_time->text().trimmed();
        const std::optional<int> seconds = SetListEditing::durationFromText(text);
        // Text that cannot be read as a time leaves the entry's duration as it was and is only
        // reported.
        if (!text.isEmpty() && !seconds)
            say(QStringLiteral("A time is written as 3:20 or 1:02:05."), true);
        else
            m_editing.setDuration(current(), seconds);
    });
    connect(addFiles, &QPushButton::clicked, this, [this] {
        const QStringList files = m_dialogs.openFiles({FileTypeGroup::openableFiles()});
        // The songs go in after the current row. With no current row current() is -1, so they go
        // in at 0. The row that add returns becomes the current one.
        if (!files.isEmpty())
            m_list->setCurrentRow(m_editing.add(files, current() + 1));
    });
    connect(m_library, &LibraryBrowser::songsChosen, this,
            [this](const QStringList &paths) { addSongs(paths, current() + 1); });
    connect(remove, &QPushButton::clicked, this, [this] { m_editing.remove(current()); });
    connect(buttons[0], &QPushButton::clicked, &m_editing, &SetListEditing::newSet);
    connect(buttons[1], &QPushButton::clicked, this, [this] {
        // A cancelled dialog gives no file and changes nothing. An empty string from open means
        // success.
        if (const std::optional<QString> file = m_dialogs.openFile({FileTypeGroup::setFiles()})) {
            if (const QString error = m_editing.open(*file); !error.isEmpty())
                say(error, true);
        }
    });
    connect(buttons[2], &QPushButton::clicked, this, [this] {
        // A set without a file has nowhere to be saved yet, so Save turns into Save As.
        if (!m_editing.filePath()) {
            saveAs();
            return;
        }
        if (const QString error = m_editing.save(*m_editing.filePath()); !error.isEmpty())
            say(error, true);
    });
    connect(buttons[3], &QPushButton::clicked, this, &SetListDialog::saveAs);
    connect(buttons[4], &QPushButton::clicked, this, &SetListDialog::printList);
    connect(buttons[5], &QPushButton::clicked, this, &SetListDialog::makeBook);
    connect(buttons[6], &QPushButton::clicked, this,
            [this] { emit performRequested(m_editing.set(), m_editing.base()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the widgets from m_editing, as no changed signal has done so yet, and disables the
    // entry fields if the set is empty.
    refresh();
}

QSize SetListDialog::cardSize(QSize room) const
{
    // At most 1240 by 720, less 32 in each direction when the room is small: 1000 by 700 gives 968
    // by 668.
    return QSize(std::min(1240, room.width() - 32), std::min(720, room.height() - 32));
}

// Sorts the paths into songs, inserted together at the given row, and the rest, which are named in
// the status line. A folder counts among the rest, as it is not a file.
void SetListDialog::addSongs(const QStringList &paths, int at)
{
    QStringList songs;
    QStringList passedOver;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isFile() && LibraryIndex::looksLikeSong(path))
            songs.append(path);
        else
            passedOver.append(info.fileName().isEmpty() ? path : info.fileName());
    }
    if (!songs.isEmpty())
        m_list->setCurrentRow(m_editing.add(songs, at));
    // Said after the add: a refresh set off by it writes to the same status line and would wipe
    // the message out.
    if (!passedOver.isEmpty())
        say(QStringLiteral("Not songs, left out: %1").arg(passedOver.join(QStringLiteral(", "))),
            true);
}

bool SetListDialog::takeDrop(QEvent *event)
{
    // Drag enter and drag move events derive from QDropEvent, so the cast holds for the three
    // types that eventFilter passes in.
    auto *drag = static_cast<QDropEvent *>(event);
    // The list's own rows move as the list moves them; files come in.
    if (drag->source() == m_list || !drag->mimeData()->hasUrls())
        return false;
    // Enter and move must be accepted or no drop follows. The action is a copy, so the source is
    // not asked to give up its files.
    if (event->type() != QEvent::Drop) {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    QStringList paths;
    QStringList elsewhere;
    for (const QUrl &url : drag->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
        else
            elsewhere.append(url.toDisplayString());
    }
    const QPoint at = drag->position().toPoint();
    const QModelIndex onto = m_list->indexAt(at);
    // A drop on empty space appends. On a song, the lower half means after it: for row 2 at
    // heights 40 to 59, a drop at 45 inserts at 2 and one at 55 at 3.
    int row = onto.isValid() ? onto.row() : m_editing.count();
    if (onto.isValid() && at.y() > m_list->visualRect(onto).center().y())
        ++row;
    addSongs(paths, row);
    if (!elsewhere.isEmpty())
        say(QStringLiteral("Only songs on this computer can be in a set: %1")
                .arg(elsewhere.join(QStringLiteral(", "))),
            true);
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    activateWindow();
    // With the focus here, Delete and Alt with an arrow act on the list straight after the drop.
    m_list->setFocus(Qt::OtherFocusReason);
    return true;
}

int SetListDialog::current() const
{
    // -1 when no row is current.
    return m_list->currentRow();
}

void SetListDialog::refresh()
{
    m_refreshing = true;
    // Read before the list is cleared, which loses the current row. After removing the last of
    // three songs, row 2 becomes row 1. The inner max keeps the upper bound from falling to -1 for
    // an empty set, which clamp does not allow.
    const int row = std::clamp(current(), 0, std::max(m_editing.count() - 1, 0));
    const SetList &set = m_editing.set();
    for (const auto &[edit, text] : {std::pair{m_name, &set.name}, std::pair{m_date, &set.date},
                                     std::pair{m_venue, &set.venue}}) {
        // A field being typed in is left alone, so its cursor and unfinished text survive a
        // refresh.
        if (!edit->hasFocus() && edit->text() != *text)
            edit->setText(*text);
    }
    m_list->clear();
    for (int i = 0; i < m_editing.count(); ++i) {
        const SetEntry &entry = set.entries[i];
        const SetListEditing::Shown &shown = m_editing.shown(i);
        QStringList facts;
        // The entry's own key comes first with the song's key after it in brackets; without an own
        // key the song's key stands alone, if it is known.
        if (entry.key)
            facts.append(entry.key->name() + (shown.key.isEmpty()
                                                  ? QString()
                                                  : QStringLiteral(" (from %1)").arg(shown.key)));
        else if (!shown.key.isEmpty())
            facts.append(shown.key);
        if (entry.capo)
            facts.append(QStringLiteral("capo %1").arg(*entry.capo));
        if (entry.durationSeconds)
            facts.append(setDurationText(*entry.durationSeconds));
        if (!entry.note.isEmpty())
            facts.append(entry.note);
        // The second entry, titled Home, with capo 2 and the note slow, reads "2. Home  —  capo 2
        // · slow". A problem follows in brackets.
        QString text = QStringLiteral("%1. %2").arg(i + 1).arg(shown.title);
        if (!facts.isEmpty())
            text += QStringLiteral("  \u2014  ") + facts.join(QStringLiteral(" \u00B7 "));
        if (!shown.problem.isEmpty())
            text += QStringLiteral("  (") + shown.problem + u')';
        // Creating the item with the list as parent also appends it, so row numbers match entry
        // indexes.
        auto *item = new QListWidgetItem(text, m_list);
        item->setToolTip(m_editing.songFilePath(i));
        if (!shown.problem.isEmpty())
            item->setForeground(QColor(0xD3, 0x2F, 0x2F));
    }
    if (m_editing.count() > 0)
        m_list->setCurrentRow(row);
    const int total = set.totalSeconds();
    m_total->setText(
        QStringLiteral("%1 songs%2")
            .arg(m_editing.count())
            .arg(total > 0 ? QStringLiteral(" \u00B7 %1").arg(setDurationText(total)) : QString()));
    const QString name = m_editing.filePath() ? QFileInfo(*m_editing.filePath()).fileName()
                                              : QStringLiteral("a new set");
    // A bullet marks unsaved changes. This replaces any earlier message, so errors have to be
    // reported after the change that triggers a refresh.
    say((m_editing.hasUnsavedChanges() ? QStringLiteral("\u2022 ") : QString()) + name, false);
    m_refreshing = false;
    // Called directly, because an empty set makes no row current and still needs its entry fields
    // disabled.
    showEntry();
}

void SetListDialog::showEntry()
{
    const int row = current();
    // Checked against the set as well as the list, since a row signal can arrive while the two
    // differ in length.
    const bool chosen = row >= 0 && row < m_editing.count();
    for (QWidget *part : {static_cast<QWidget *>(m_key), static_cast<QWidget *>(m_capo),
                          static_cast<QWidget *>(m_note), static_cast<QWidget *>(m_time)})
        part->setEnabled(chosen);
    if (!chosen)
        return;
    // The old value is put back at the end, so a call made from within refresh does not clear the
    // flag too early.
    const bool refreshing = std::exchange(m_refreshing, true);
    const SetEntry &entry = m_editing.set().entries[row];
    // A key whose name is not in the box falls back to index 0, as findText gives -1 for it.
    m_key->setCurrentIndex(entry.key ? std::max(0, m_key->findText(entry.key->name())) : 0);
    m_capo->setValue(entry.capo.value_or(-1));
    if (!m_note->hasFocus())
        m_note->setText(entry.note);
    if (!m_time->hasFocus())
        m_time->setText(entry.durationSeconds ? setDurationText(*entry.durationSeconds)
                                              : QString());
    m_refreshing = refreshing;
}

void SetListDialog::say(const QString &text, bool problem)
{
    m_status->setText(text);
    m_status->setObjectName(problem ? QStringLiteral("findCount")
                                    : QStringLiteral("songbookLabel"));
    // Object name and property select the style sheet rule, which takes effect once the label is
    // polished again.
    m_status->setProperty("none", problem);
    m_status->style()->unpolish(m_status);
    m_status->style()->polish(m_status);
}

// True only once the set has been written; cancelling and a failed save both give false, the
// latter with a message.
bool SetListDialog::saveAs()
{
    const QString suggested =
        (m_editing.set().name.isEmpty() ? QStringLiteral("Set") : m_editing.set().name) +
        QStringLiteral(".plxset");
    const std::optional<QString> file = m_dialogs.saveFile(FileTypeGroup::setFiles(), suggested);
    if (!file)
        return false;
    if (const QString error = m_editing.save(*file); !error.isEmpty()) {
        say(error, true);
        return false;
    }
    return true;
}

void SetListDialog::printList()
{
    const std::optional<QString> file = m_dialogs.saveFile(
        FileTypeGroup::pdfFiles(),
        (m_editing.set().name.isEmpty() ? QStringLiteral("Set") : m_editing.set().name) +
            QStringLiteral(" - list.pdf"));
    if (!file)
        return;
    QList<SetListSong> songs;
    // One row for each entry, in the set's order. A song with a problem gets no title and carries
    // the problem's text instead.
    for (int i = 0; i < m_editing.count(); ++i) {
        const SetListEditing::Shown &shown = m_editing.shown(i);
        songs.append({shown.problem.isEmpty() ? shown.title : QString(),
                      MusicalKey::fromName(shown.key), 0, shown.problem});
    }
    try {
        // The list is built as a song of its own, so it goes through the same layout and PDF code
        // as a chord sheet.
        const Song sheet = setListSheet(m_editing.set(), songs);
        const ChordSheetPdf pdf =
            buildChordSheetPdfBytes(sheet, PdfLayoutSettings::fromSong(sheet));
        const QString error = writeFileAtomically(*file, pdf.bytes);
        say(error.isEmpty() ? QStringLiteral("The list is in %1.").arg(*file) : error,
            !error.isEmpty());
    } catch (const ChordSheetError &error) {
        say(QString::fromUtf8(error.what()), true);
    }
}

void SetListDialog::makeBook()
{
    const std::optional<QString> file = m_dialogs.saveFile(
        FileTypeGroup::pdfFiles(),
        (m_editing.set().name.isEmpty() ? QStringLiteral("Set") : m_editing.set().name) +
            QStringLiteral(".pdf"));
    if (!file)
        return;
    // Songs that cannot be read end up in problems, and the book is made from the others.
    const SetSongs read = readSetSongs(m_editing.set(), m_editing.base());
    SongbookOptions options;
    // Has to come before the font is loaded, which takes the typeface from these options. A set
    // never saved passes an empty path.
    setBookOptions(options, m_editing.set(), m_editing.filePath().value_or(QString()));
    try {
        const Songbook book =
            SongbookBuilder(SheetFont::load(options.typeface), options).build(read.songs);
        const QString error = writeFileAtomically(*file, book.pdf);
        say(error.isEmpty()
                ? QStringLiteral("The set's book, %1 pages, is in %2%3.")
                      .arg(book.pageCount)
                      .arg(*file)
                      .arg(read.problems.isEmpty()
                               ? QString()
                               : QStringLiteral(" (%1 songs left out)").arg(read.problems.size()))
                : error,
            !error.isEmpty() || !read.problems.isEmpty());
    } catch (const ChordSheetError &error) {
        say(QString::fromUtf8(error.what()), true);
    }
}

bool SetListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop) &&
        takeDrop(event))
        return true;
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int row = current();
        if ((key->modifiers() & Qt::AltModifier) &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int to = row + (key->key() == Qt::Key_Up ? -1 : 1);
            if (row >= 0 && to >= 0 && to < m_editing.count()) {
                m_editing.move(row, to);
                // refresh keeps the row number, not the song, so the selection has to be moved
                // along. Moving row 2 up selects row 1.
                m_list->setCurrentRow(to);
            }
            // Taken even at either end of the list, so the key does not change the selection
            // there.
            return true;
        }
        if (key->key() == Qt::Key_Delete && row >= 0) {
            m_editing.remove(row);
            return true;
        }
    }
    return CardDialog::eventFilter(watched, event);
}

} // namespace plimsy
