#include "chord_editor_window.h"

#include "chord_editor_controller.h"
#include "file_commands.h"
#include "find_replace.h"
#include "header_editing.h"
#include "line_commands.h"
#include "platform/process_instance_launcher.h"
#include "platform/qt_file_dialogs.h"
#include "platform/qt_sheet_printer.h"
#include "platform/widget_prompts.h"
#include "preview_scheduler.h"
#include "song_document.h"
#include "theme/theme.h"
#include "undo_shortcut_filter.h"
#include "widgets/book/songbook_dialog.h"
#include "widgets/chords/chord_diagram_tip.h"
#include "widgets/chords/chord_palette.h"
#include "widgets/chords/chord_toolbar.h"
#include "widgets/chords/key_capo_buttons.h"
#include "widgets/lines/disk_change_strip.h"
#include "widgets/lines/find_bar.h"
#include "widgets/lines/line_list_view.h"
#include "widgets/lines/lyric_input_area.h"
#include "widgets/lines/song_text_pane.h"
#include "widgets/perform/stage_desk.h"
#include "widgets/preview/layout_settings_panel.h"
#include "widgets/preview/pdf_preview_panel.h"
#include "widgets/preview/sheet_preview_view.h"
#include "widgets/window/app_bar.h"
#include "widgets/window/capped_scroll_area.h"
#include "widgets/window/snack_bar.h"
#include "widgets/window/splash_overlay.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace plimsy {

namespace {

QWidget *line(QWidget *parent, const char *role, bool vertical)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(role));
    widget->setAttribute(Qt::WA_StyledBackground);
    if (vertical)
        widget->setFixedWidth(1);
    else
        widget->setFixedHeight(1);
    return widget;
}

} // namespace

ChordEditorWindow::ChordEditorWindow(PreferencesStore &preferences, const Theme &theme,
                                     const QString &recoveryFolder)
{
    setMinimumSize(minimumWindowSize);
    resize(firstWindowSize());

    auto *central = new QWidget(this);
    setCentralWidget(central);
    m_snackBar = new SnackBar(central);
    m_fileDialogs = std::make_unique<QtFileDialogs>(this);
    m_prompts = std::make_unique<WidgetPrompts>(this, m_snackBar);
    m_printer = std::make_unique<QtSheetPrinter>(this);
    m_launcher = std::make_unique<ProcessInstanceLauncher>();
    m_controller = std::make_unique<ChordEditorController>(
        EditorPlatform{*m_fileDialogs, preferences, *m_prompts, m_timers, m_sheetBuilder,
                       *m_printer, *m_launcher, m_fileWatcher, m_showRequests, recoveryFolder});
    m_shortcuts = std::make_unique<UndoShortcutFilter>(m_controller->document());
    qApp->installEventFilter(m_shortcuts.get());

    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new AppBar(m_controller->document(), m_controller->files(), m_controller->header(),
                          m_controller->recentFiles(), central);
    column->addWidget(m_appBar);
    column->addWidget(buildBody(theme), 1);
    connect(m_appBar, &AppBar::toggleThemeRequested, this,
            &ChordEditorWindow::toggleThemeRequested);
    FileCommands *files = &m_controller->files();
    // "• name — Plimsy Chord Maker": which song, and whether it is saved.
    connect(&m_controller->document(), &SongDocument::unsavedChanged, this,
            &ChordEditorWindow::refreshWindowTitle);
    connect(files, &FileCommands::filePathChanged, this, &ChordEditorWindow::refreshWindowTitle);
    connect(&m_controller->document(), &SongDocument::headerChanged, this,
            &ChordEditorWindow::refreshWindowTitle);
    connect(&m_controller->document(), &SongDocument::songReplaced, this,
            &ChordEditorWindow::refreshWindowTitle);
    refreshWindowTitle();
    connect(m_appBar, &AppBar::printRequested, files, &FileCommands::printSong);
    connect(m_appBar, &AppBar::exportPdfRequested, files, &FileCommands::exportPdf);
    connect(m_appBar, &AppBar::makeSongbookRequested, this, [this, &preferences] {
        SongbookDialog dialog(preferences, this);
        dialog.exec();
    });
    // Another window found this one has the song it was asked to open.
    connect(m_controller.get(), &ChordEditorController::showRequested, this, [this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
    connect(m_appBar, &AppBar::recoverRequested, this,
            [this] { m_controller->offerRecovery(true); });
    const auto pasteChart = [files] {
        files->pasteChordChart(QGuiApplication::clipboard()->text());
    };
    connect(m_appBar, &AppBar::pasteChartRequested, this, pasteChart);
    auto *paste = new QAction(this);
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    paste->setShortcutContext(Qt::ApplicationShortcut);
    connect(paste, &QAction::triggered, this, pasteChart);
    addAction(paste);
    setAcceptDrops(true);

    // Desktop habits beside the undo shortcuts.
    const auto addShortcut = [this, files](QKeySequence keys, void (FileCommands::*command)()) {
        auto *action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, files, command);
        addAction(action);
    };
    addShortcut(QKeySequence::New, &FileCommands::newFile);
    addShortcut(QKeySequence::Open, &FileCommands::openFile);
    addShortcut(QKeySequence::Save, &FileCommands::saveFile);
    addShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &FileCommands::saveFileAs);
    addShortcut(QKeySequence::Print, &FileCommands::printSong);
    // Quit: every window closes, each asking about its own unsaved song; a
    // window kept open (Cancel) stops the quitting there.
    auto *quit = new QAction(this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    const auto quitAll = [] { QApplication::closeAllWindows(); };
    connect(quit, &QAction::triggered, this, quitAll);
    connect(m_appBar, &AppBar::quitRequested, this, quitAll);
    addAction(quit);
    // The preview's zoom keys work from anywhere in the window, not only once
    // the preview has the focus.
    const auto addZoomKeys = [this](QList<QKeySequence> keys, double factor) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, factor] {
            SheetPreviewView *view = m_preview->sheetView();
            view->setZoom(factor == 0 ? 1.0 : view->zoom() * factor);
        });
        addAction(action);
    };
    addZoomKeys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                1.25);
    addZoomKeys({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, 1 / 1.25);
    addZoomKeys({QKeySequence(Qt::CTRL | Qt::Key_0)}, 0);
    // The preview follows the line being worked on.
    connect(m_lines, &LineListView::currentLineChanged, m_preview, &PdfPreviewPanel::followLine);
    // Find (Ctrl+F) and replace (Ctrl+H) from anywhere in the window; F3 and
    // Shift+F3 go on from the match Find is on.
    FindReplace &find = m_controller->findReplace();
    const auto addFindKey = [this](QKeySequence keys, auto command) {
        auto *action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
    };
    const auto openFind = [this](bool replacing) {
        m_findBar->setStartLine(std::max(m_lines->currentLine(), 0));
        m_findBar->open(replacing);
    };
    addFindKey(QKeySequence::Find, [openFind] { openFind(false); });
    addFindKey(QKeySequence(Qt::CTRL | Qt::Key_H), [openFind] { openFind(true); });
    addFindKey(QKeySequence(Qt::Key_F3), [this, &find] { find.findNext(m_lines->currentLine()); });
    addFindKey(QKeySequence(Qt::SHIFT | Qt::Key_F3),
               [this, &find] { find.findPrevious(m_lines->currentLine()); });
    connect(&find, &FindReplace::currentLineWanted, m_lines, &LineListView::setCurrentLine);
    connect(&find, &FindReplace::matchesChanged, this, [this, &find] {
        const int current = find.current();
        m_lines->setFoundLine(current >= 0 ? find.matches()[current].line : -1);
    });
    connect(m_findBar, &FindBar::closed, this,
            [this] { m_lines->setFocus(Qt::ShortcutFocusReason); });
    // The palette places chords from the keyboard on the current line, at
    // the character cursor it shows there.
    connect(m_palette, &ChordPalette::placeRequested, m_lines, &LineListView::placeChordAtCursor);
    connect(m_palette, &ChordPalette::cursorStepRequested, m_lines,
            &LineListView::moveCharacterCursor);
    connect(m_palette, &ChordPalette::keyboardActiveChanged, m_lines,
            &LineListView::setCharacterCursorShown);
    // Ctrl+L: straight to the new-line input, from anywhere.
    auto *toInput = new QAction(this);
    toInput->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    toInput->setShortcutContext(Qt::ApplicationShortcut);
    connect(toInput, &QAction::triggered, this,
            [this] { m_input->field()->setFocus(Qt::ShortcutFocusReason); });
    addAction(toInput);

    // Tab walks the window as it reads: the header, the lines, the input.
    QList<QWidget *> tabStops = m_appBar->tabStops();
    tabStops += m_toolbar->tabStops();
    tabStops += m_findBar->tabStops();
    tabStops += {m_lines, m_input->field()};
    tabStops += m_palette->tabStops();
    tabStops += m_layoutPanel->tabStops();
    // And round again: from the last stop Tab comes back to the header.
    tabStops.append(tabStops.first());
    for (qsizetype i = 1; i < tabStops.size(); ++i)
        setTabOrder(tabStops[i - 1], tabStops[i]);
    // The window opens with the lines focused, not the input bar, which
    // takes the focus only when asked.
    m_lines->setFocus(Qt::OtherFocusReason);

    m_stage = std::make_unique<StageDesk>(*this, *m_fileDialogs, *m_controller, *m_snackBar);
    connect(m_stage.get(), &StageDesk::stageClosed, this,
            [this] { m_lines->setFocus(Qt::OtherFocusReason); });
    addViewChoices(preferences);
    placePalette();

    m_splash = new SplashOverlay(theme, central);
    m_snackBar->holdWhile(m_splash);
    applyTheme(theme);
}

QSize ChordEditorWindow::firstWindowSize() const
{
    // As large as the design wants, but never past the screen's free area
    // (a laptop, a 2x scale): the window's own frame takes some of it too.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    QSize size = preferredWindowSize;
    if (screen) {
        const QSize available = screen->availableGeometry().size() - QSize(16, 48);
        size = size.boundedTo(available).expandedTo(minimumWindowSize);
    }
    return size;
}

void ChordEditorWindow::setLibraryPath(const QString &path)
{
    m_stage->setLibraryPath(path);
}

ChordEditorWindow::~ChordEditorWindow()
{
    qApp->removeEventFilter(m_shortcuts.get());
    m_diagramTip.reset();
    // The widgets hold references to the controller and the platform pieces:
    // they go first, not after those members as Qt's child order would have it.
    delete takeCentralWidget();
}

namespace {
// The one local file a drag carries, if it carries exactly that.
std::optional<QString> droppedFile(const QMimeData *mime)
{
    if (!mime->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return std::nullopt;
    return urls.first().toLocalFile();
}
} // namespace

void ChordEditorWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
}

void ChordEditorWindow::dropEvent(QDropEvent *event)
{
    const auto path = droppedFile(event->mimeData());
    if (!path)
        return;
    event->acceptProposedAction();
    // After the drop has finished: the discard guard may open a dialog.
    QMetaObject::invokeMethod(
        this, [this, file = *path] { m_controller->files().openDropped(file); },
        Qt::QueuedConnection);
}

QWidget *ChordEditorWindow::buildBody(const Theme &theme)
{
    auto *body = new QWidget(this);
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *left = new QWidget(body);
    auto *leftColumn = new QVBoxLayout(left);
    m_leftColumn = leftColumn;
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    m_toolbar = new ChordToolbar(m_controller->document(), left);
    leftColumn->addWidget(m_toolbar);
    leftColumn->addWidget(line(left, "divider", false));
    m_findBar = new FindBar(m_controller->findReplace(), left);
    leftColumn->addWidget(m_findBar);
    leftColumn->addWidget(new DiskChangeStrip(m_controller->diskWatch(), m_controller->files(),
                                              m_controller->document(), left));
    // The cards, and beside them (View > Song as ChordPro) the song as text.
    auto *linesAndText = new QSplitter(Qt::Horizontal, left);
    linesAndText->setChildrenCollapsible(false);
    m_lines = new LineListView(m_controller->document(), m_controller->lineCommands(),
                               m_controller->sectionCommands(), theme, linesAndText);
    m_songText = new SongTextPane(m_controller->chordProText(), linesAndText);
    m_songText->hide();
    linesAndText->addWidget(m_lines);
    linesAndText->addWidget(m_songText);
    leftColumn->addWidget(linesAndText, 1);
    m_input = new LyricInputArea(left);
    leftColumn->addWidget(m_input);
    m_palette = new ChordPalette(m_controller->document(), left);
    leftColumn->addWidget(m_palette);

    auto *right = new QWidget(body);
    auto *rightColumn = new QVBoxLayout(right);
    m_rightColumn = rightColumn;
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);
    m_preview = new PdfPreviewPanel(m_controller->preview(), m_controller->document(), right);
    // A song opened (or a new one) starts at its top; rebuilds while typing
    // keep the place.
    connect(&m_controller->files(), &FileCommands::songOpened, m_preview->sheetView(),
            &SheetPreviewView::scrollToTop);
    // What an import left out stays in view above the pages until closed.
    connect(&m_controller->files(), &FileCommands::importNoteChanged, m_preview,
            &PdfPreviewPanel::showImportNote);
    // The lines of an opened song start at their top too.
    connect(&m_controller->files(), &FileCommands::songOpened, this,
            [this] { m_lines->verticalScrollBar()->setValue(0); });
    rightColumn->addWidget(m_preview, 1);
    m_layoutPanel =
        new LayoutSettingsPanel(m_controller->document(), m_controller->preview(), right);
    m_diagramTip = std::make_unique<ChordDiagramTip>(m_controller->document());
    // At most half the column: the preview keeps the rest on a small screen.
    rightColumn->addWidget(new CappedScrollArea(m_layoutPanel, 0.5, right));

    // The split stays 55 to 45 at every window size: neither pane's
    // contents may claim more.
    for (QWidget *pane : {left, right})
        pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(left, 55);
    row->addWidget(line(body, "primarySeparator", true));
    row->addWidget(right, 45);

    // View > Song as ChordPro (Ctrl+E), in the chord view's menu.
    auto *songAsText = new QAction(QStringLiteral("Song as ChordPro"), this);
    songAsText->setCheckable(true);
    songAsText->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    songAsText->setShortcutContext(Qt::WindowShortcut);
    songAsText->setShortcutVisibleInContextMenu(true);
    addAction(songAsText);
    m_toolbar->keyCapoButtons()->viewMenu()->addSeparator();
    m_toolbar->keyCapoButtons()->viewMenu()->addAction(songAsText);
    connect(songAsText, &QAction::toggled, this, [this](bool shown) {
        m_songText->setVisible(shown);
        if (shown)
            m_songText->editor()->setFocus(Qt::ShortcutFocusReason);
        else
            m_lines->setFocus(Qt::ShortcutFocusReason);
    });
    // Undo and redo show the line they changed.
    connect(&m_controller->document(), &SongDocument::stepShownAt, m_lines, [this](int line) {
        if (line >= 0)
            m_lines->scrollToLine(line);
    });
    connect(m_lines, &LineListView::typedWords, this, [this](const QString &text) {
        m_input->field()->setFocus(Qt::OtherFocusReason);
        m_input->field()->insert(text);
    });
    // While the input bar has the keyboard, the list marks where its next
    // line goes.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        m_lines->setInsertionMarkShown(now == m_input->field());
    });
    connect(m_input, &LyricInputArea::addRequested, this, [this](const QString &text) {
        const int after = m_lines->insertionLine();
        const int added = m_controller->addLine(text, after);
        m_input->field()->clear();
        // Lines typed one after another in the middle of the song follow
        // each other there.
        if (added > 0 && after >= 0)
            m_lines->setCurrentLine(after + added);
    });
    connect(m_controller.get(), &ChordEditorController::pendingSectionChanged, this, [this] {
        const auto &pending = m_controller->pendingSection();
        m_input->setPendingSection(
            pending ? (pending->label.isEmpty() ? sectionKindTitle(pending->kind) : pending->label)
                    : QString());
    });
    connect(m_input, &LyricInputArea::pendingSectionDropped, m_controller.get(),
            &ChordEditorController::clearPendingSection);
    connect(m_toolbar, &ChordToolbar::randomizeRequested, m_controller.get(),
            &ChordEditorController::randomizeAllChords);
    connect(m_palette, &ChordPalette::detectKeyRequested, m_controller.get(),
            &ChordEditorController::detectKey);
    connect(m_toolbar, &ChordToolbar::detectKeyRequested, m_controller.get(),
            &ChordEditorController::detectKey);
    // After the menu has closed: the view may first ask for a key.
    connect(m_toolbar->keyCapoButtons(), &KeyCapoButtons::chordViewRequested, this,
            [this](ChordView view) {
                QMetaObject::invokeMethod(
                    m_controller.get(), [this, view] { m_controller->showChordsAs(view); },
                    Qt::QueuedConnection);
            });
    connect(m_controller.get(), &ChordEditorController::inputFocusRequested, this,
            [this] { m_input->field()->setFocus(Qt::OtherFocusReason); });
    return body;
}

void ChordEditorWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The lines keep at least two fifths of a short window (a laptop at
    // twice the scale): the palette gives way first.
    placePalette();
    m_palette->setFolded(height() < foldPaletteBelow);
}

void ChordEditorWindow::placePalette()
{
    QVBoxLayout *wanted = width() >= paletteBesidePreviewFrom ? m_rightColumn : m_leftColumn;
    if (!wanted || wanted->indexOf(m_palette) >= 0)
        return;
    // Under the input bar (the left pane's last), or between the preview
    // and the layout panel (the right pane's last).
    const bool hadFocus = m_palette->isAncestorOf(QApplication::focusWidget());
    wanted->insertWidget(wanted == m_leftColumn ? wanted->count() : wanted->count() - 1, m_palette);
    m_palette->show();
    if (hadFocus)
        m_palette->setFocus(Qt::OtherFocusReason);
}

void ChordEditorWindow::addViewChoices(PreferencesStore &preferences)
{
    // View > Library… (Ctrl+Shift+L): every song of the folders added, found
    // as you type; the one chosen opens as Open would open it.
    auto *library = new QAction(QStringLiteral("Library\u2026"), this);
    library->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    library->setShortcutContext(Qt::WindowShortcut);
    library->setShortcutVisibleInContextMenu(true);
    addAction(library);
    m_toolbar->keyCapoButtons()->viewMenu()->addAction(library);
    connect(library, &QAction::triggered, m_stage.get(), &StageDesk::showLibrary);
    // View > Perform (F11): the song full screen for the stage.
    auto *perform = new QAction(QStringLiteral("Perform"), this);
    perform->setShortcut(QKeySequence(Qt::Key_F11));
    perform->setShortcutContext(Qt::WindowShortcut);
    perform->setShortcutVisibleInContextMenu(true);
    addAction(perform);
    m_toolbar->keyCapoButtons()->viewMenu()->addAction(perform);
    connect(perform, &QAction::triggered, m_stage.get(), &StageDesk::perform);
    // View > Perform Set…: a set list's songs one after another.
    auto *performSet = new QAction(QStringLiteral("Perform Set\u2026"), this);
    performSet->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F11));
    performSet->setShortcutContext(Qt::WindowShortcut);
    performSet->setShortcutVisibleInContextMenu(true);
    addAction(performSet);
    m_toolbar->keyCapoButtons()->viewMenu()->addAction(performSet);
    connect(performSet, &QAction::triggered, m_stage.get(), &StageDesk::performSet);
    // View > Set List… (Ctrl+Shift+T): a gig's songs put together.
    auto *setList = new QAction(QStringLiteral("Set List\u2026"), this);
    setList->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    setList->setShortcutContext(Qt::WindowShortcut);
    setList->setShortcutVisibleInContextMenu(true);
    addAction(setList);
    m_toolbar->keyCapoButtons()->viewMenu()->addAction(setList);
    connect(setList, &QAction::triggered, m_stage.get(), &StageDesk::showSetList);

    // View > Plain Chords: the song's chords printed as bold text without
    // boxes (for a black-and-white printer); the song keeps the choice.
    auto *plain = new QAction(QStringLiteral("Plain Chords"), this);
    plain->setCheckable(true);
    m_toolbar->keyCapoButtons()->viewMenu()->addAction(plain);
    SongDocument &document = m_controller->document();
    connect(plain, &QAction::triggered, &document, [&document](bool chosen) {
        document.setChordStyle(chosen ? ChordStyle::Plain : ChordStyle::Chips);
    });
    const auto showStyle = [plain, &document] {
        plain->setChecked(document.layout().chordStyle == ChordStyle::Plain);
    };
    connect(&document, &SongDocument::layoutValuesChanged, plain, showStyle);
    connect(&document, &SongDocument::songReplaced, plain, showStyle);
    showStyle();

    // View > Roomy Line Cards: the large cards instead of compact rows.
    auto *roomy = new QAction(QStringLiteral("Roomy Line Cards"), this);
    roomy->setCheckable(true);
    roomy->setChecked(preferences.boolValue(roomyCardsKey).value_or(false));
    m_lines->setDensity(roomy->isChecked() ? LineDensity::Roomy : LineDensity::Compact);
    m_toolbar->keyCapoButtons()->viewMenu()->addAction(roomy);
    connect(roomy, &QAction::toggled, this, [this, &preferences](bool chosen) {
        preferences.setBool(roomyCardsKey, chosen);
        m_lines->setDensity(chosen ? LineDensity::Roomy : LineDensity::Compact);
    });
}

void ChordEditorWindow::applyTheme(const Theme &theme)
{
    m_appBar->applyTheme(theme);
    m_lines->applyTheme(theme);
    m_songText->applyTheme(theme);
    m_findBar->applyTheme(theme);
    m_input->applyTheme(theme);
    m_toolbar->applyTheme(theme);
    m_preview->applyTheme(theme);
    m_layoutPanel->applyTheme(theme);
    if (m_splash)
        m_splash->applyTheme(theme);
}

void ChordEditorWindow::skipSplash()
{
    if (m_splash) {
        m_splash->hide();
        m_splash->deleteLater();
    }
}

QString ChordEditorWindow::windowTitleFor(const QString &fileName, const QString &songTitle,
                                          bool unsaved)
{
    const QString name = !fileName.isEmpty()    ? fileName
                         : !songTitle.isEmpty() ? songTitle
                                                : QStringLiteral("Untitled");
    return (unsaved ? QStringLiteral("\u2022 ") : QString()) + name +
           QStringLiteral(" \u2014 Plimsy Chord Maker");
}

void ChordEditorWindow::refreshWindowTitle()
{
    setWindowTitle(windowTitleFor(m_controller->files().currentFileName(),
                                  m_controller->document().song().title,
                                  m_controller->document().hasUnsavedChanges()));
}

void ChordEditorWindow::closeEvent(QCloseEvent *event)
{
    // Closing with unsaved changes asks first, as New and Open do.
    if (m_controller->confirmClose())
        event->accept();
    else
        event->ignore();
}

} // namespace plimsy
