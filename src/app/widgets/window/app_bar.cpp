/*
 * Lays out the bar over the song and keeps it in step with the document, the file commands and the
 * header's edit state, none of which it owns. Edits go one way: a view's request goes to the
 * header's edit state, and the change signals then bring the new values back into the widgets
 * through the refresh methods. File menu choices are queued, then either call the file commands or
 * go out as signals for the owner to handle. Buttons and menu entries are built without icons, so
 * applyTheme has to run before they show any, and again at each theme change.
 */
#include "app_bar.h"

#include "credit_row.h"
#include "file_commands.h"
#include "header_editing.h"
#include "icon_factory.h"
#include "model/song_tags.h"
#include "recent_files.h"
#include "rounded_mask.h"
#include "song_document.h"
#include "theme/theme.h"
#include "title_area.h"

#include <QFileInfo>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace plimsy {

namespace {

// One row of the File menu. The value is the entry's identity in several places: the command
// chosen on trigger, the shortcut shown, the kept action pointers and the icon colour all match on
// this string, so a renamed value must change in each of them.
struct MenuEntry
{
    const char *value;
    // Read as UTF-8, since a label may hold characters beyond ASCII, such as the ellipsis in "Make
    // Songbook…"; the value is read as Latin-1 and stays plain.
    const char *label;
    // Red, green and blue only: QColor built from a QRgb ignores the alpha byte and is opaque, so
    // 0xFF4081 needs no leading FF.
    QRgb iconColor;
};

// Material colours: the A200 accents and the 500 shades.
constexpr MenuEntry fileMenuEntries[] = {
    {"new", "New", 0xFF4081},
    {"open", "Open", 0xFFAB40},
    {"save", "Save", 0x448AFF},
    {"save_as", "Save As", 0xE040FB},
    {"reload", "Reload", 0x26A69A},
    {"print", "Print", 0x009688},
    {"export_pdf", "Export PDF", 0xFF7043},
    {"make_songbook", "Make Songbook…", 0x3F51B5},
    {"import_txt", "Import TXT", 0x4CAF50},
    {"export_txt", "Export TXT", 0x00BCD4},
    {"export_chordpro", "Export ChordPro", 0x7C4DFF},
    {"export_chart", "Export Chord Chart", 0x8D6E63},
    {"paste_chart", "Paste Chord Chart", 0x607D8B},
    {"recover", "Recover", 0xFFB300},
    {"quit", "Quit", 0x9E9E9E},
};

// Gives a flat button with no icon and no size; the caller sets the size and applyTheme the icon.
// The parent owns the button.
QToolButton *iconButton(QWidget *parent, const QString &tooltip)
{
    auto *button = new QToolButton(parent);
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// The order matters: the widgets come first, then the menu, which hangs on the file button, then
// the connections, and last the refreshes, which write into widgets that must exist by then. The
// four references are kept, not copied, so their objects must outlive the bar.
AppBar::AppBar(SongDocument &document, FileCommands &files, HeaderEditing &header,
               RecentFiles &recentFiles, QWidget *parent)
    : QWidget(parent), m_document(document), m_files(files), m_header(header),
      m_recentFiles(recentFiles)
{
    setObjectName(QStringLiteral("appBar"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(64);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(0);

    m_fileButton = iconButton(this, QStringLiteral("File"));
    m_fileButton->setIconSize(QSize(26, 26));
    m_fileButton->setFixedSize(42, 42);
    // The button has no click action of its own: a press opens the menu that buildFileMenu sets on
    // it. The style sheet below hides the small arrow Qt would draw for that menu.
    m_fileButton->setPopupMode(QToolButton::InstantPopup);
    m_fileButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    row->addWidget(m_fileButton);
    row->addSpacing(8);

    // The title, and under it the song's subtitle and artist.
    auto *titleColumn = new QVBoxLayout;
    titleColumn->setContentsMargins(0, 6, 0, 6);
    titleColumn->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    auto *titleChip = new QLabel(QStringLiteral("Title"), this);
    titleChip->setObjectName(QStringLiteral("titleChip"));
    titleRow->addWidget(titleChip, 0, Qt::AlignVCenter);
    titleRow->addSpacing(10);
    m_title = new TitleArea(this);
    titleRow->addWidget(m_title, 1);
    titleColumn->addLayout(titleRow, 1);
    auto *detailRow = new QHBoxLayout;
    detailRow->setSpacing(12);
    m_subtitle = new CreditRow(QStringLiteral("Subtitle"), this, CreditRow::Kind::Wide);
    m_artist = new CreditRow(QStringLiteral("Artist"), this, CreditRow::Kind::Wide);
    // The library finds songs by their tags ("tag:christmas").
    m_tags = new CreditRow(QStringLiteral("Tags"), this, CreditRow::Kind::Wide);
    // Subtitle, artist and tags share the spare width 3:2:2, as far as their own size limits
    // allow.
    detailRow->addWidget(m_subtitle, 3);
    detailRow->addWidget(m_artist, 2);
    detailRow->addWidget(m_tags, 2);
    detailRow->addStretch(0);
    titleColumn->addLayout(detailRow);
    // Only this column has a stretch factor, so width gained by the window goes to the title and
    // its details rather than to the file name, the buttons or the credits.
    row->addLayout(titleColumn, 1);

    m_fileName = new QLabel(this);
    m_fileName->setObjectName(QStringLiteral("fileName"));
    row->addWidget(m_fileName, 0, Qt::AlignVCenter);
    m_undo = iconButton(this, QStringLiteral("Undo"));
    m_redo = iconButton(this, QStringLiteral("Redo"));
    // No tooltip yet: it depends on the theme, so applyTheme sets it along with the icon.
    m_themeButton = iconButton(this, QString());
    for (QToolButton *button : {m_undo, m_redo, m_themeButton}) {
        button->setIconSize(QSize(20, 20));
        button->setFixedSize(40, 40);
        row->addWidget(button);
    }
    // Overrides the 20 pixel icon size the loop has just set, so it must stay after it; the button
    // itself keeps the common 40 by 40.
    m_themeButton->setIconSize(QSize(24, 24));
    row->addSpacing(12);

    auto *credits = new QWidget(this);
    credits->setMaximumWidth(344);
    auto *creditColumn = new QVBoxLayout(credits);
    creditColumn->setContentsMargins(0, 0, 0, 0);
    creditColumn->setSpacing(4);
    m_lyricist = new CreditRow(QStringLiteral("Words by"), credits);
    m_composer = new CreditRow(QStringLiteral("Music by"), credits);
    creditColumn->addWidget(m_lyricist);
    creditColumn->addWidget(m_composer);
    row->addWidget(credits, 0, Qt::AlignVCenter);
    row->addSpacing(12);

    buildFileMenu();

    // The title and the two credits edit the same way, each its own field.
    const auto wireField = [this](auto *view, HeaderField field) {
        using View = std::remove_pointer_t<decltype(view)>;
        // The field is captured by value, as these handlers run long after wireField has returned.
        // The view only asks; the edit state decides, and its changed signal leads to
        // refreshHeader, which opens or closes the field.
        connect(view, &View::editRequested, &m_header, [this, field] { m_header.begin(field); });
        connect(view, &View::commitRequested, &m_header,
                [this, field](const QString &text) { m_header.commit(field, text); });
        connect(view, &View::cancelRequested, &m_header, [this, field] { m_header.cancel(field); });
    };
    wireField(m_title, HeaderField::Title);
    wireField(m_lyricist, HeaderField::Lyricist);
    wireField(m_composer, HeaderField::Composer);
    wireField(m_subtitle, HeaderField::Subtitle);
    wireField(m_artist, HeaderField::Artist);
    wireField(m_tags, HeaderField::Tags);
    connect(&m_header, &HeaderEditing::changed, this, &AppBar::refreshHeader);
    // Saving, printing or leaving the song while a field is open keeps what
    // it shows.
    connect(&m_document, &SongDocument::pendingEditsWanted, this, [this] {
        // Only a field being edited is committed, so the others are not written back. The typed
        // text is taken from the view, which has not yet sent it with a commit request.
        if (m_header.isEditing(HeaderField::Title))
            m_header.commit(HeaderField::Title, m_title->fieldText());
        if (m_header.isEditing(HeaderField::Lyricist))
            m_header.commit(HeaderField::Lyricist, m_lyricist->fieldText());
        if (m_header.isEditing(HeaderField::Composer))
            m_header.commit(HeaderField::Composer, m_composer->fieldText());
        if (m_header.isEditing(HeaderField::Subtitle))
            m_header.commit(HeaderField::Subtitle, m_subtitle->fieldText());
        if (m_header.isEditing(HeaderField::Artist))
            m_header.commit(HeaderField::Artist, m_artist->fieldText());
        if (m_header.isEditing(HeaderField::Tags))
            m_header.commit(HeaderField::Tags, m_tags->fieldText());
    });
    // Undo and redo go straight to the document; the bar learns the outcome from historyChanged
    // like any other listener.
    connect(m_undo, &QToolButton::clicked, &m_document, &SongDocument::undo);
    connect(m_redo, &QToolButton::clicked, &m_document, &SongDocument::redo);
    connect(m_themeButton, &QToolButton::clicked, this, &AppBar::toggleThemeRequested);

    connect(&m_document, &SongDocument::headerChanged, this, &AppBar::refreshHeader);
    connect(&m_document, &SongDocument::songReplaced, this, &AppBar::refreshHeader);
    connect(&m_document, &SongDocument::historyChanged, this, &AppBar::refreshHistory);
    // The file name label depends on two sources, the path from the file commands and the unsaved
    // mark from the document, so both signals lead to the same refresh.
    connect(&m_files, &FileCommands::filePathChanged, this, &AppBar::refreshFileName);
    connect(&m_document, &SongDocument::unsavedChanged, this, &AppBar::refreshFileName);
    // The signals report later changes only, so the starting state is read once here.
    refreshHeader();
    refreshHistory();
    refreshFileName();
}

QList<QWidget *> AppBar::tabStops() const
{
    // Credit rows give their inner field as the stop, while the title area is a stop itself. A new
    // control in the bar has to be added here by hand to get its place in the order.
    return {m_fileButton, m_title, m_subtitle->field(), m_artist->field(),   m_tags->field(),
            m_undo,       m_redo,  m_themeButton,       m_lyricist->field(), m_composer->field()};
}

// Fills the menu from the table, then puts Open Recent in by position. It runs once, from the
// constructor; what changes later is the entries' icons, enabled states and import label.
void AppBar::buildFileMenu()
{
    m_fileMenu = new QMenu(this);
    m_fileMenu->setMinimumWidth(menuWidth);
    RoundedMask::install(m_fileMenu, 12);
    m_fileMenu->setStyleSheet(QStringLiteral("QMenu { icon-size: 16px; }"));
    for (const MenuEntry &entry : fileMenuEntries) {
        QAction *action = m_fileMenu->addAction(QString::fromUtf8(entry.label));
        // applyTheme finds the entry's colour again through this data, not through the label,
        // which may carry a shortcut or change.
        action->setData(QString::fromLatin1(entry.value));
        const QString value = QString::fromLatin1(entry.value);
        // Queued: the menu closes first, then the command runs (and may open
        // a dialog of its own).
        connect(action, &QAction::triggered, this, [this, value] {
            QMetaObject::invokeMethod(
                this,
                [this, value] {
                    if (value == u"new")
                        m_files.newFile();
                    else if (value == u"open")
                        m_files.openFile();
                    else if (value == u"save")
                        m_files.saveFile();
                    else if (value == u"save_as")
                        m_files.saveFileAs();
                    else if (value == u"reload")
                        m_files.reloadFromDisk();
                    else if (value == u"print")
                        emit printRequested();
                    else if (value == u"export_pdf")
                        emit exportPdfRequested();
                    else if (value == u"make_songbook")
                        emit makeSongbookRequested();
                    else if (value == u"import_txt")
                        m_files.importLyricsTxt();
                    else if (value == u"export_txt")
                        m_files.exportLyricsTxt();
                    else if (value == u"export_chordpro")
                        m_files.exportChordPro();
                    else if (value == u"export_chart")
                        m_files.exportChordChart();
                    else if (value == u"paste_chart")
                        emit pasteChartRequested();
                    else if (value == u"recover")
                        emit recoverRequested();
                    else if (value == u"quit")
                        emit quitRequested();
                },
                Qt::QueuedConnection);
        });
        // These pointers are kept because updateMenuEnabledStates needs them at each opening of
        // the menu. They stay null if the table loses the matching value, and that method uses
        // them without a check.
        if (value == u"import_txt")
            m_importAction = action;
        if (value == u"reload")
            m_reloadAction = action;
        // The three exports are greyed and enabled together, so they share one list.
        if (value == u"export_txt" || value == u"export_chordpro" || value == u"export_chart")
            m_exportActions.append(action);
        // The window holds the shortcuts itself; the menu only shows them.
        static const QHash<QString, QKeySequence> keys{
            {QStringLiteral("new"), QKeySequence(QKeySequence::New)},
            {QStringLiteral("open"), QKeySequence(QKeySequence::Open)},
            {QStringLiteral("save"), QKeySequence(QKeySequence::Save)},
            {QStringLiteral("save_as"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {QStringLiteral("print"), QKeySequence(QKeySequence::Print)},
            {QStringLiteral("paste_chart"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
            {QStringLiteral("quit"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
        };
        // QMenu shows what follows a tab in its shortcut column. Setting a real shortcut on the
        // action as well would clash with the window's own and make the key ambiguous. Entries not
        // in the table of keys, such as Reload, keep their plain label.
        if (const auto key = keys.constFind(value); key != keys.constEnd())
            action->setText(action->text() + u'\t' + key->toString(QKeySequence::NativeText));
    }
    // Open Recent, after Open: filled each time it opens (another window
    // may have opened or saved a file meanwhile).
    m_recentMenu = new QMenu(QStringLiteral("Open Recent"), m_fileMenu);
    m_recentMenu->setObjectName(QStringLiteral("recentMenu"));
    m_recentMenu->setMinimumWidth(menuWidth);
    // Position 2 is Save at this point (New is 0, Open is 1), and inserting before it puts the
    // submenu right after Open. This has to follow the loop, and the number must change if entries
    // are added above Save.
    m_fileMenu->insertMenu(m_fileMenu->actions().at(2), m_recentMenu);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &AppBar::fillRecentMenu);
    connect(m_fileMenu, &QMenu::aboutToShow, this, &AppBar::updateMenuEnabledStates);
    m_fileButton->setMenu(m_fileMenu);
}

// Rebuilds the submenu from nothing at each opening, so the numbers, the greyed entries and the
// two commands at the end match the list as it is now.
void AppBar::fillRecentMenu()
{
    m_recentMenu->clear();
    const QStringList paths = m_recentFiles.paths();
    bool anyMissing = false;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString &path = paths[i];
        // Numbers start at 1 for the first path in the list. The file name is filled in last, so a
        // "%1" within a name is left as it is.
        QAction *action =
            m_recentMenu->addAction(QStringLiteral("%1  %2").arg(i + 1).arg(lastPathSegment(path)));
        action->setToolTip(path);
        action->setData(path);
        // A file that is gone (or is no longer a file) stays, greyed, until
        // removed.
        const bool present = QFileInfo(path).isFile();
        anyMissing = anyMissing || !present;
        // Checked when the menu opens, so a file deleted while it is showing can still be chosen.
        action->setEnabled(present);
        connect(action, &QAction::triggered, this, [this, path] {
            // Queued like the File menu's commands, so the menu is closed before the file opens.
            // The path is held by value, as the actions are deleted at the next refill.
            QMetaObject::invokeMethod(
                this, [this, path] { m_files.openRecent(path); }, Qt::QueuedConnection);
        });
    }
    if (paths.isEmpty()) {
        // A greyed line stands in for an empty list, and the return leaves out the commands that
        // would have nothing to remove.
        m_recentMenu->addAction(QStringLiteral("No Recent Files"))->setEnabled(false);
        return;
    }
    m_recentMenu->addSeparator();
    QAction *removeMissing = m_recentMenu->addAction(QStringLiteral("Remove Missing Files"));
    removeMissing->setEnabled(anyMissing);
    connect(removeMissing, &QAction::triggered, &m_recentFiles, &RecentFiles::removeMissing);
    QAction *clear = m_recentMenu->addAction(QStringLiteral("Clear Recent Files"));
    connect(clear, &QAction::triggered, this, [this] {
        for (const QString &path : m_recentFiles.paths())
            m_recentFiles.remove(path);
    });
}

void AppBar::updateMenuEnabledStates()
{
    // Greyed, it says why.
    const bool empty = m_document.song().isEmpty();
    // Import needs a wholly empty song, while the exports below look at the lines alone: a song
    // with a title but no lines cannot be exported. The import label is replaced whole, which
    // loses nothing as this entry has no shortcut text.
    m_importAction->setEnabled(empty);
    m_importAction->setText(empty ? QStringLiteral("Import TXT")
                                  : QStringLiteral("Import TXT (into an empty song)"));
    // Without a path there is nothing on disk to read again.
    m_reloadAction->setEnabled(m_files.currentFilePath().has_value());
    for (QAction *action : std::as_const(m_exportActions))
        action->setEnabled(!m_document.song().lines.isEmpty());
}

// Icons are drawn in the theme's colour, so they have to be made anew for each theme. The menu
// must already exist, which the constructor sees to.
void AppBar::applyTheme(const Theme &theme)
{
    m_dark = theme.dark;
    m_fileButton->setIcon(
        IconFactory::icon(QStringLiteral("favorite"), theme.appBarForeground, 26));
    m_undo->setIcon(IconFactory::icon(QStringLiteral("u_turn_left"), theme.appBarForeground, 20));
    m_redo->setIcon(IconFactory::icon(QStringLiteral("u_turn_right"), theme.appBarForeground, 20));
    // Shows the mode a click leads to, not the current one: a dark theme shows the light mode icon
    // and tooltip.
    m_themeButton->setIcon(
        IconFactory::icon(theme.dark ? QStringLiteral("light_mode") : QStringLiteral("dark_mode"),
                          theme.appBarForeground, 24));
    m_themeButton->setToolTip(theme.dark ? QStringLiteral("Light mode")
                                         : QStringLiteral("Dark mode"));
    // Menu icons keep their own colours in both themes. An action whose data matches no table
    // value, such as Open Recent, is passed over.
    for (QAction *action : m_fileMenu->actions()) {
        for (const MenuEntry &entry : fileMenuEntries) {
            if (action->data().toString() == QLatin1String(entry.value))
                action->setIcon(
                    IconFactory::icon(QStringLiteral("favorite"), QColor(entry.iconColor), 16));
        }
    }
}

// Each view gets the stored value together with whether its field is open, so a single call covers
// a changed song as well as an edit begun, committed or cancelled. Tags are a list in the song and
// are shown as one text.
void AppBar::refreshHeader()
{
    const Song &song = m_document.song();
    m_title->setState(song.title, m_header.isEditing(HeaderField::Title));
    m_lyricist->setState(song.lyricist, m_header.isEditing(HeaderField::Lyricist));
    m_composer->setState(song.composer, m_header.isEditing(HeaderField::Composer));
    m_subtitle->setState(song.subtitle, m_header.isEditing(HeaderField::Subtitle));
    m_artist->setState(song.artist, m_header.isEditing(HeaderField::Artist));
    m_tags->setState(tagsText(song.tags), m_header.isEditing(HeaderField::Tags));
}

void AppBar::refreshHistory()
{
    m_undo->setEnabled(m_document.canUndo());
    m_redo->setEnabled(m_document.canRedo());
}

void AppBar::refreshFileName()
{
    // The unsaved mark goes before the name, as in the window's title.
    const QString mark = m_document.hasUnsavedChanges() ? QStringLiteral("\u2022 ") : QString();
    m_fileName->setText(mark + m_files.currentFileName());
    // Hidden until the song has a file, so the unsaved mark of a song never saved does not show
    // here either.
    m_fileName->setVisible(m_files.currentFilePath().has_value());
}

} // namespace plimsy
