/*
 * Lets the user choose the songs, title and options of a songbook, then starts the making and
 * reports on it. The widgets are filled from the making's stored options. From then on, edits flow
 * one way: applyOptions reads the widgets into a fresh SongbookOptions and hands it to the making.
 * News comes back through the making's signals and a polling timer, and both end in refreshState,
 * which works out the status line, progress bar and buttons from the current state. The song list
 * is shared by the dialog, the songs panel and the making, so a change in it reaches all three.
 */
#include "songbook_dialog.h"

#include "songbook_counted.h"
#include "songbook_songs_panel.h"
#include "theory/instrument.h"
#include "theory/keyboard_voicing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace plimsy {

namespace {

// The Chords menu's entry for the sounding chords (the others are ChordNames).
constexpr int soundingChoice = 100;

} // namespace

// The making is handed the list, jobs, timers and file dialogs, so those members have to be
// declared before it in the class. The rows are built before the signals are connected, because
// applyOptions and refreshState use the widgets without checking for null.
SongbookDialog::SongbookDialog(PreferencesStore &preferences, QWidget *parent)
    : CardDialog(parent), m_dialogs(this),
      m_making(std::make_unique<SongbookMaking>(m_list, m_jobs, m_timers, m_dialogs, preferences))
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
    const auto field = [this, titleRow](const QString &label, const QString &placeholder,
                                        const QString &text, int stretch) {
        auto *caption = new QLabel(label, card());
        caption->setObjectName(QStringLiteral("songbookLabel"));
        auto *edit = new QLineEdit(card());
        edit->setObjectName(QStringLiteral("songbookField"));
        edit->setPlaceholderText(placeholder);
        // The limit is set before the text, so a stored title or author longer than 200 characters
        // is cut to fit as well.
        edit->setMaxLength(200);
        edit->setText(text);
        caption->setBuddy(edit);
        titleRow->addWidget(caption);
        titleRow->addWidget(edit, stretch);
        return edit;
    };
    m_title =
        field(QStringLiteral("Title"), QStringLiteral("The book's title page (none when empty)"),
              m_making->options().title, 3);
    titleRow->addSpacing(8);
    m_author = field(QStringLiteral("Author"), QStringLiteral("Who made the book"),
                     m_making->options().author, 2);
    layout->addLayout(titleRow);

    m_songsPanel = new SongbookSongsPanel(m_list, *m_making, card());
    layout->addWidget(m_songsPanel, 1);
    layout->addWidget(buildOptions());
    layout->addWidget(buildFooter());

    connect(m_title, &QLineEdit::textChanged, this, &SongbookDialog::applyOptions);
    connect(m_author, &QLineEdit::textChanged, this, &SongbookDialog::applyOptions);
    // What was said of the last book is of another book now.
    connect(&m_list, &SongbookList::changed, this, [this] {
        m_told.clear();
        refreshState();
    });
    connect(m_making.get(), &SongbookMaking::stateChanged, this, &SongbookDialog::refreshState);
    connect(m_making.get(), &SongbookMaking::made, this, &SongbookDialog::showMade);
    connect(m_making.get(), &SongbookMaking::told, this, &SongbookDialog::showTold);
    // The making's progress is read by polling, ten times a second. The timer is only set up here;
    // refreshState starts it when there is something to follow and stops it afterwards.
    m_progressPoll.setInterval(100);
    connect(&m_progressPoll, &QTimer::timeout, this, &SongbookDialog::refreshState);
    // The widgets got their first values before their signals were connected, so nothing has
    // reached the making yet. This call hands over the starting options, including today's date if
    // there is a title, and refreshState then draws the first status.
    applyOptions();
    refreshState();
}

SongbookDialog::~SongbookDialog()
{
    // The making first (it cancels its jobs), then the jobs' thread.
    m_making.reset();
}

// The card is at most 760 by 640 and stays 32 pixels smaller than the room in each direction. A
// room of 700 by 900 gives min(760, 668) by min(640, 868), so 668 by 640.
QSize SongbookDialog::cardSize(QSize room) const
{
    return QSize(std::min(760, room.width() - 32), std::min(640, room.height() - 32));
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
    // As the last book had them.
    const SongbookOptions &last = m_making->options();
    m_contents = check(QStringLiteral("Contents"), last.contents);
    m_indexFirstLines = check(QStringLiteral("Index of First Lines"), last.indexFirstLines);
    m_indexArtists = check(QStringLiteral("Index of Artists"), last.indexArtists);
    m_rightPages = check(QStringLiteral("Songs Start on Right-Hand Pages"), last.startOnRightPage);
    m_spreads = check(QStringLiteral("Two-Page Songs Face Each Other"), last.twoPageSpread);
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
    // Each entry's data is what goes into the options: an empty string leaves the choice to the
    // song, "none" turns diagrams off, and the others carry an instrument's id.
    m_diagrams = combo(QStringLiteral("Diagrams"), 0);
    m_diagrams->addItem(QStringLiteral("As Each Song Has Them"), QString());
    m_diagrams->addItem(QStringLiteral("None"), QStringLiteral("none"));
    for (const Instrument &instrument : Instrument::all())
        m_diagrams->addItem(instrument.name, instrument.id);
    m_diagrams->addItem(pianoInstrumentName(), pianoInstrumentId());
    m_chordNames = combo(QStringLiteral("Chords"), 1);
    m_chordNames->addItem(QStringLiteral("Letters (shapes under a capo)"),
                          int(ChordNames::Letters));
    m_chordNames->addItem(QStringLiteral("Sounding (no capo)"), soundingChoice);
    m_chordNames->addItem(QStringLiteral("Numbers"), int(ChordNames::Numbers));
    m_chordNames->addItem(QStringLiteral("Roman Numerals"), int(ChordNames::Roman));
    m_part = combo(QStringLiteral("Part"), 2);
    m_part->setToolTip(QStringLiteral("Whose book it is: every song as that player's part"));
    // The label is only shown; the name is the key, stored as data here and turned back into a
    // part by SheetPart::named in applyOptions.
    for (const SheetPart &part : SheetPart::offered())
        m_part->addItem(part.label(), part.name());
    m_part->setCurrentIndex(std::max(0, m_part->findData(last.part.name())));
    m_chordStyle = combo(QStringLiteral("Style"), 3);
    m_chordStyle->addItem(QStringLiteral("As Each Song Has It"), QString());
    m_chordStyle->addItem(QStringLiteral("Chips"), QStringLiteral("chips"));
    m_chordStyle->addItem(QStringLiteral("Plain (bold, no boxes)"), QStringLiteral("plain"));
    // These indices follow the order of the three addItem calls above: 0 as the song has it, 1
    // chips, 2 plain. Reordering the entries means changing them here too, while applyOptions
    // reads the entry's data and is not affected.
    m_chordStyle->setCurrentIndex(last.chordStyle ? (*last.chordStyle == ChordStyle::Plain ? 2 : 1)
                                                  : 0);
    m_typeface = combo(QStringLiteral("Font"), 4);
    // This menu has no item data: the index itself is cast to and from SheetTypeface, so the order
    // here has to match the enum's values.
    for (const char *face : {"Mono", "Sans", "Serif"})
        m_typeface->addItem(QString::fromLatin1(face));
    m_typeface->setCurrentIndex(int(last.typeface));
    // findData gives -1 for a value that is not in the menu, such as an instrument no longer
    // offered, and max turns that into the first entry.
    m_diagrams->setCurrentIndex(std::max(0, m_diagrams->findData(last.diagrams)));
    m_chordNames->setCurrentIndex(std::max(
        0, m_chordNames->findData(last.soundingChords ? soundingChoice : int(last.chordNames))));
    grid->setColumnStretch(1, 1);

    // Connected only after the stored values are in place. Otherwise the first setChecked or
    // setCurrentIndex would run applyOptions while other widgets were still unset and replace the
    // options that `last` refers to.
    for (QCheckBox *option :
         {m_contents, m_indexFirstLines, m_indexArtists, m_rightPages, m_spreads})
        connect(option, &QCheckBox::toggled, this, &SongbookDialog::applyOptions);
    for (QComboBox *choice : {m_diagrams, m_chordNames, m_part, m_chordStyle, m_typeface})
        connect(choice, &QComboBox::currentIndexChanged, this, &SongbookDialog::applyOptions);
    // Facing pages and right-hand starts ask for opposite things; one at a
    // time.
    connect(m_rightPages, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_spreads->setChecked(false);
    });
    // Turning this on while the other is on runs applyOptions twice: first for this box, then
    // again when the lambda unticks the other, so the last options handed over have just one of
    // the two. The untick arrives at the other lambda with `on` false, which ends the chain.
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
    // The last book's message, path and button are cleared before make() is called, so that
    // anything reported during the call is not wiped out after it.
    connect(m_make, &QPushButton::clicked, this, [this] {
        m_told.clear();
        m_madePath.clear();
        m_openBook->hide();
        m_making->make();
        refreshState();
    });
    return box;
}

// Builds the options from scratch on every edit, so a value not set here falls back to its
// default. The status label is not redrawn here; the cleared message disappears at the next
// refreshState.
void SongbookDialog::applyOptions()
{
    // What was said of the last book is of another book now.
    m_told.clear();
    SongbookOptions options;
    options.title = m_title->text().trimmed();
    options.author = m_author->text().trimmed();
    // Only a book with a title gets a date. The month is written in English whatever the system's
    // language.
    if (!options.title.isEmpty())
        options.date =
            QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
    options.contents = m_contents->isChecked();
    options.indexFirstLines = m_indexFirstLines->isChecked();
    options.indexArtists = m_indexArtists->isChecked();
    options.startOnRightPage = m_rightPages->isChecked();
    options.twoPageSpread = m_spreads->isChecked();
    options.diagrams = m_diagrams->currentData().toString();
    const int chords = m_chordNames->currentData().toInt();
    // The sounding choice is a menu entry of its own but not a ChordNames value, so it is split in
    // two: the flag is set and the names stay Letters. Casting 100 to ChordNames would give a
    // value outside those the menu uses.
    options.soundingChords = chords == soundingChoice;
    options.chordNames = options.soundingChords ? ChordNames::Letters : ChordNames(chords);
    options.part = SheetPart::named(m_part->currentData().toString()).value_or(SheetPart{});
    const QString style = m_chordStyle->currentData().toString();
    // For an empty style chordStyle stays unset, which buildOptions later shows as the first
    // entry.
    if (!style.isEmpty())
        options.chordStyle = style == u"plain" ? ChordStyle::Plain : ChordStyle::Chips;
    options.typeface = SheetTypeface(std::clamp(m_typeface->currentIndex(), 0, 2));
    m_making->setOptions(options);
}

void SongbookDialog::refreshState()
{
    const bool making = m_making->isMaking();
    const bool counting = m_making->isCounting();
    const SongbookMaking::Progress progress = m_making->progress();
    if (making || counting) {
        // Starting a running QTimer begins its interval again, so frequent refreshes could keep
        // putting off the next poll; hence the check.
        if (!m_progressPoll.isActive())
            m_progressPoll.start();
    } else {
        m_progressPoll.stop();
    }
    m_progress->setVisible(making);
    if (making) {
        // A range of 0 to 0 would turn the bar into Qt's moving busy indicator. With no total
        // known yet, the range is 0 to 1 instead.
        m_progress->setRange(0, std::max(progress.total, 1));
        m_progress->setValue(progress.done);
    }
    QString status;
    // The first case that holds wins: progress of the making, then the last message, then the hint
    // for an empty list, then the page count, such as "12 pages · 1 song", and last the note that
    // pages are being counted. A message therefore hides the page count until an edit clears it.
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
    // m_toldProblem keeps its value when m_told is cleared, so the text is checked as well. Qt
    // does not match style sheet rules again when a property changes, so the label is unpolished
    // and polished to take on its new look.
    m_status->setProperty("problem", !making && m_toldProblem && !m_told.isEmpty());
    m_status->style()->unpolish(m_status);
    m_status->style()->polish(m_status);
    m_make->setEnabled(!making && !m_list.entries().isEmpty());
    m_close->setText(making ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    for (QWidget *input : std::initializer_list<QWidget *>{
             m_title, m_author, m_contents, m_indexFirstLines, m_indexArtists, m_rightPages,
             m_spreads, m_diagrams, m_chordNames})
        input->setEnabled(!making);
    m_songsPanel->setBusy(making);
}

// Keeps the path for the Open Songbook button, which goes on opening this book after later edits
// until the next making starts. With 120 pages, one song and two problems the message ends "120
// pages, 1 song. 2 files were left out (in red above)."
void SongbookDialog::showMade(const QString &path, int pages, int songs, int problems)
{
    m_madePath = path;
    m_toldProblem = false;
    // The three texts go in with a single arg call, so a file name that happens to contain "%2" is
    // not taken for a placeholder.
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

// The Close button is connected here too and reads Cancel during the making, so one button serves
// both. Cancelling leaves the dialog open, and it takes another reject, once the making has ended,
// to close it.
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
