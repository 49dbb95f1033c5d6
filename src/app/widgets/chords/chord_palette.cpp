/*
 * Runs the chord builder and the palette of ready chords on two stacked pages, with m_builder
 * holding the current choice in English names. A choice in a row goes through choose() into
 * m_builder, and refreshCurrentChord() hands it on to the rows, the chip and the fingering
 * chooser. Chords placed by keyboard or dragged from the builder enter the history, which
 * refreshPalette() joins with the song's chords and lays out as chips. Both pages have to be built
 * before the song's signals are connected and refreshPalette() first runs, since it uses widgets
 * from both.
 */
#include "chord_palette.h"

#include "fingering_chooser.h"
#include "horizontal_wheel.h"
#include "key_chords_row.h"
#include "palette_chip.h"
#include "selector_row.h"
#include "song_document.h"
#include "theme/theme.h"
#include "theory/chord_notation.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace plimsy {

ChordPalette::ChordPalette(SongDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("chordPalette"));
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("paletteTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->addTab(QStringLiteral("Make a Chord"));
    m_tabs->addTab(QStringLiteral("My Palette"));
    column->addWidget(m_tabs);
    m_pages = new QStackedWidget(this);
    m_pages->setFixedHeight(pageHeight);
    // Added in the order of the tabs, because the tab's index is used directly as the page's
    // index.
    m_pages->addWidget(buildBuildTab());
    m_pages->addWidget(buildPaletteTab());
    column->addWidget(m_pages);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // Folded (a short window), a tab opens its page; the open one's tab
    // folds it again.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (!m_folded)
            return;
        // QTabBar reports the click before it changes its current tab, so currentIndex() is still
        // the tab that was open. With page 0 shown, a click on tab 0 hides it and another shows it
        // again, while a click on tab 1 keeps the stack shown and currentChanged then turns the
        // page. isHidden() is asked because isVisible() is also false while a parent is hidden.
        m_pages->setVisible(m_pages->isHidden() || index != m_tabs->currentIndex());
    });

    // The song's chords follow every change of the song, once per change
    // (a Replace All changes a thousand lines in one).
    for (auto signal : {&SongDocument::songReplaced, &SongDocument::chordsChanged,
                        &SongDocument::edited, &SongDocument::chordViewChanged})
        connect(&m_document, signal, this, &ChordPalette::refreshPalette);
    // The built chord is named in the song's notation, and so are the
    // builder's notes.
    for (auto signal : {&SongDocument::songReplaced, &SongDocument::chordsChanged})
        connect(&m_document, signal, this, [this] {
            // builtChord() translates afresh, so it differs from the chip's symbol once the
            // notation has changed. When the names still match, the rows and the chip need no
            // reset.
            if (m_currentChip->symbol() != builtChord())
                refreshCurrentChord();
            showNotesInTheSongsNotation();
        });
    showNotesInTheSongsNotation();
    refreshPalette();

    m_focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            // `now` is null when the application itself loses the focus, which counts as leaving.
            // Going from one chip to another leaves `active` as it was, so no signal is sent.
            const bool active = now && isAncestorOf(now);
            if (active != m_keyboardActive) {
                m_keyboardActive = active;
                emit keyboardActiveChanged(active);
            }
        });
}

// The QWidget base deletes the child widgets after this class's own members are gone, and the
// connection would last until the QObject base is destroyed. Hence it is cut by hand.
ChordPalette::~ChordPalette()
{
    // The focus moves while the widgets below go: no word of it may reach a
    // palette that is half gone.
    disconnect(m_focusWatch);
}

void ChordPalette::setFolded(bool folded)
{
    // A repeated call must change nothing: while folded, a page the user opened from its tab stays
    // open when the same state is set again.
    if (folded == m_folded)
        return;
    m_folded = folded;
    m_pages->setVisible(!folded);
}

// Ask for this list again after a refresh of the palette, which may delete chips that an older
// copy still points to.
QList<QWidget *> ChordPalette::tabStops() const
{
    QList<QWidget *> stops{m_tabs, m_currentChip, m_rows[0], m_rows[1], m_rows[2]};
    stops.append(m_fingerings->previousButton());
    stops.append(m_fingerings->nextButton());
    for (PaletteChip *chip : m_paletteChips)
        stops.append(chip);
    return stops;
}

void ChordPalette::placeFromKeyboard(const QString &symbol)
{
    // A chord placed is remembered as a dragged one is.
    m_builder.addToHistory(symbol);
    // No signal of the song reports a change of the history, so the chips are brought up to date
    // here.
    refreshPalette();
    emit placeRequested(symbol);
}

// Only the labels are translated. The options behind them stay English, as m_builder and
// chordFromEnglish() expect, and the type row is left out because its options are not notes.
void ChordPalette::showNotesInTheSongsNotation()
{
    const ChordNotation notation = m_document.song().notation;
    QStringList roots;
    for (const QString &root : ChordBuilderState::rootOptions())
        roots.append(chordFromEnglish(root, notation));
    m_rows[0]->setLabels(roots);
    QStringList basses;
    // A bass option carries its slash, which is taken off for the translation and put back: "/G#"
    // becomes "/Sol#" in solfège. The empty option, no bass, stays empty instead of turning into a
    // lone slash.
    for (const QString &bass : ChordBuilderState::bassOptions())
        basses.append(bass.isEmpty() ? bass : u'/' + chordFromEnglish(bass.mid(1), notation));
    m_rows[2]->setLabels(basses);
}

// Used for the built chip and the palette's own chips. Those of the key's row reach the same two
// targets through KeyChordsRow's signals.
void ChordPalette::connectChip(PaletteChip *chip)
{
    connect(chip, &PaletteChip::placeRequested, this, &ChordPalette::placeFromKeyboard);
    connect(chip, &PaletteChip::cursorStepRequested, this, &ChordPalette::cursorStepRequested);
}

QWidget *ChordPalette::buildBuildTab()
{
    auto *page = new QWidget(this);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(12, 0, 0, 0);
    row->setSpacing(0);
    // The chip sits centred in a slot as wide as the widest chord the builder
    // makes, so the selector rows never shift under the pointer while the
    // chord grows or shrinks.
    auto *chipSlot = new QWidget(page);
    auto *slotLayout = new QHBoxLayout(chipSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    m_currentChip = new PaletteChip(builtChord(), true, chipSlot);
    connectChip(m_currentChip);
    slotLayout->addWidget(m_currentChip, 0, Qt::AlignCenter);
    const QFontMetrics metrics(m_currentChip->font());
    // The widest name in any notation ("Sol#madd9/Sol#").
    int widest = 0;
    for (const ChordNotation notation :
         {ChordNotation::English, ChordNotation::German, ChordNotation::Solfege})
        widest = std::max(widest, metrics.horizontalAdvance(
                                      chordFromEnglish(QStringLiteral("G#madd9/G#"), notation)));
    // The slot is 32 pixels wider than the widest name, so a name of 100 pixels gives a slot of
    // 132.
    chipSlot->setFixedWidth(widest + 2 * 14 + 4);
    row->addWidget(chipSlot, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    m_divider = new QWidget(page);
    m_divider->setObjectName(QStringLiteral("primarySeparator"));
    m_divider->setAttribute(Qt::WA_StyledBackground);
    m_divider->setFixedSize(1, 78);
    row->addWidget(m_divider, 0, Qt::AlignVCenter);

    auto *rows = new QWidget(page);
    auto *rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(8, 8, 8, 4);
    rowColumn->setSpacing(0);
    // The order root, type, bass is shared with choose(), refreshCurrentChord() and
    // showNotesInTheSongsNotation(), which use the same indexes. Changing it here means changing
    // it there.
    const QStringList *options[3] = {&ChordBuilderState::rootOptions(),
                                     &ChordBuilderState::typeOptions(),
                                     &ChordBuilderState::bassOptions()};
    for (int i = 0; i < 3; ++i) {
        m_rows[i] = new SelectorRow(*options[i], i == 2, rows);
        rowColumn->addWidget(m_rows[i]);
        if (i < 2)
            rowColumn->addStretch(1);
        connect(m_rows[i], &SelectorRow::chosen, this,
                [this, i](const QString &option) { choose(i, option); });
        // Enter in a row places the whole chord, not the row's own option, and the chord is read
        // when the key is pressed.
        connect(m_rows[i], &SelectorRow::placeRequested, this,
                [this] { placeFromKeyboard(builtChord()); });
        connect(m_rows[i]->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this, i] { syncScroll(i); });
    }
    row->addWidget(rows, 1);
    auto *divider = new QWidget(page);
    divider->setObjectName(QStringLiteral("primarySeparator"));
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setFixedSize(1, 78);
    row->addWidget(divider, 0, Qt::AlignVCenter);
    row->addSpacing(6);
    m_fingerings = new FingeringChooser(m_document, page);
    row->addWidget(m_fingerings, 0, Qt::AlignVCenter);
    row->addSpacing(8);

    // The history is recorded when a drag starts, wherever it ends.
    connect(m_currentChip, &PaletteChip::dragStarted, this, [this](const QString &symbol) {
        m_builder.addToHistory(symbol);
        refreshPalette();
    });
    // Has to come last, since it writes to the chip, the three rows and the chooser made above.
    refreshCurrentChord();
    return page;
}

QWidget *ChordPalette::buildPaletteTab()
{
    auto *page = new QWidget(this);
    auto *stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // The chords of the song's key first, then the song's own.
    m_keyChords = new KeyChordsRow(m_document, page);
    connect(m_keyChords, &KeyChordsRow::placeRequested, this, &ChordPalette::placeFromKeyboard);
    connect(m_keyChords, &KeyChordsRow::cursorStepRequested, this,
            &ChordPalette::cursorStepRequested);
    connect(m_keyChords, &KeyChordsRow::detectKeyRequested, this,
            &ChordPalette::detectKeyRequested);
    stack->addWidget(m_keyChords);
    m_emptyText = new QLabel(QStringLiteral("Add chords from 'Make a Chord'!"), page);
    m_emptyText->setObjectName(QStringLiteral("paletteEmptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    stack->addWidget(m_emptyText);
    m_paletteScroll = new QScrollArea(page);
    m_paletteScroll->setWidgetResizable(true);
    m_paletteScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_paletteScroll->setFrameShape(QFrame::NoFrame);
    // One background with the key's row above it.
    m_paletteScroll->viewport()->setAutoFillBackground(false);
    m_paletteScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    m_paletteContent = new QWidget;
    m_paletteContent->setObjectName(QStringLiteral("selectorRowContent"));
    m_paletteRow = new QHBoxLayout(m_paletteContent);
    m_paletteRow->setContentsMargins(12, 8, 12, 8);
    m_paletteRow->setSpacing(6);
    // This stretch stays the last item: refreshPalette() inserts chips before it, and it takes up
    // the spare width so that they gather at the left.
    m_paletteRow->addStretch(1);
    m_paletteScroll->setWidget(m_paletteContent);
    m_paletteScroll->horizontalScrollBar()->setSingleStep(12);
    HorizontalWheel::install(m_paletteScroll);
    stack->addWidget(m_paletteScroll);
    return page;
}

void ChordPalette::choose(int row, const QString &option)
{
    // Pointers to the builder's fields, indexed by row, let one assignment serve the three rows.
    QString *fields[3] = {&m_builder.root, &m_builder.type, &m_builder.bass};
    *fields[row] = option;
    refreshCurrentChord();
}

void ChordPalette::refreshCurrentChord()
{
    m_rows[0]->setSelected(m_builder.root);
    m_rows[1]->setSelected(m_builder.type);
    m_rows[2]->setSelected(m_builder.bass);
    m_currentChip->setSymbol(builtChord());
    m_fingerings->setChord(builtChord());
}

// Translated on each call and not stored, so the name cannot lag behind a change of the song's
// notation.
QString ChordPalette::builtChord() const
{
    return chordFromEnglish(m_builder.currentChord(), m_document.song().notation);
}

QStringList ChordPalette::paletteSymbols() const
{
    return m_builder.paletteChords(m_document.chordSymbols());
}

// Chips are reused by position and renamed where they differ, so a chip that stays keeps its place
// and its focus. If C, G, Am becomes D, C, G, Am, the three chips are renamed D, C, G and one new
// chip is added for Am.
void ChordPalette::refreshPalette()
{
    const QStringList symbols = paletteSymbols();
    // Surplus chips go from the end, so the remaining indexes still match. Deleting a widget also
    // takes it out of its layout.
    while (m_paletteChips.size() > symbols.size())
        delete m_paletteChips.takeLast();
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        if (i == m_paletteChips.size()) {
            auto *chip = new PaletteChip(symbols[i], false, m_paletteContent);
            connectChip(chip);
            // Chips keep their own height in the 140-px page.
            m_paletteRow->insertWidget(int(i), chip, 0, Qt::AlignVCenter);
            m_paletteChips.append(chip);
        } else if (m_paletteChips[i]->symbol() != symbols[i]) {
            m_paletteChips[i]->setSymbol(symbols[i]);
        }
    }
    m_emptyText->setVisible(symbols.isEmpty());
    m_paletteScroll->setVisible(!symbols.isEmpty());
    // The chips follow the rows in the Tab order, in the order shown.
    QWidget *previous = m_rows[2];
    // setTabOrder() puts its second widget right after its first, so the chain is walked from the
    // bass row onwards. It is redone on each refresh because a new chip would otherwise join at
    // the end of the window's order.
    for (PaletteChip *chip : m_keyChords->chips()) {
        setTabOrder(previous, chip);
        previous = chip;
    }
    for (PaletteChip *chip : std::as_const(m_paletteChips)) {
        setTabOrder(previous, chip);
        previous = chip;
    }
}

void ChordPalette::syncScroll(int movedRow)
{
    // The rows show the same fraction of their own length; the guard stops
    // the echo of the moves made here.
    if (m_isSyncing)
        return;
    const QScrollBar *moved = m_rows[movedRow]->horizontalScrollBar();
    // A maximum of 0 means the whole row fits, which leaves no fraction to share and would divide
    // by zero below.
    if (moved->maximum() <= 0)
        return;
    // A row at 150 of 300 gives 0.5, which moves a row with a maximum of 120 to 60.
    const double fraction = double(moved->value()) / moved->maximum();
    // setValue() calls back into this method at once through valueChanged. Without the guard,
    // rounding would pull the moved row back: 100 of 300 sets a row with a maximum of 10 to 3,
    // whose echo would set the first to 90.
    m_isSyncing = true;
    for (int i = 0; i < 3; ++i) {
        if (i == movedRow)
            continue;
        QScrollBar *other = m_rows[i]->horizontalScrollBar();
        other->setValue(int(std::round(fraction * other->maximum())));
    }
    m_isSyncing = false;
}

} // namespace plimsy
