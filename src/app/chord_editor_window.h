#pragma once

#include "platform/qt_file_watcher.h"
#include "platform/qt_one_shot_timer.h"
#include "platform/settings_preferences_store.h"
#include "platform/thread_pool_sheet_builder.h"

#include <memory>
#include <QMainWindow>
#include <QPointer>

class QVBoxLayout;

namespace plimsy {

class AppBar;
class ChordPalette;
class ChordToolbar;
class ChordEditorController;
class FindBar;
class LineListView;
class SongTextPane;
class LyricInputArea;
class QtFileDialogs;
class QtSheetPrinter;
class PdfPreviewPanel;
class ChordDiagramTip;
class LayoutSettingsPanel;
class ProcessInstanceLauncher;
class SnackBar;
class SplashOverlay;
class StageDesk;
class UndoShortcutFilter;
class WidgetPrompts;
struct Theme;

// The one window: app bar over the 55 / 45 body (lines and input on the
// left, preview and layout panel on the right, the chord palette under the
// preview in a wide window and under the input in a narrow one), the splash
// on top. Owns the controller and the platform pieces it talks through.
class ChordEditorWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Below this height (logical pixels) the chord palette folds to its tabs.
    static constexpr int foldPaletteBelow = 620;
    // From this width (logical pixels) the palette stands under the preview,
    // leaving the lines the left pane's whole height.
    static constexpr int paletteBesidePreviewFrom = 1100;
    // The View menu's choice of roomy line cards over compact rows.
    static inline const QString roomyCardsKey = QStringLiteral("roomy_line_cards");
    static constexpr QSize preferredWindowSize{1280, 800};
    // Below this the two panes cannot hold their controls.
    static constexpr QSize minimumWindowSize{640, 400};

    // `recoveryFolder`: where every instance keeps its unsaved work.
    ChordEditorWindow(PreferencesStore &preferences, const Theme &theme,
                      const QString &recoveryFolder);
    ~ChordEditorWindow() override;

    ChordEditorController &controller() { return *m_controller; }
    void applyTheme(const Theme &theme);
    // Hides the splash at once (screenshots, tests).
    void skipSplash();
    AppBar *appBar() const { return m_appBar; }
    PdfPreviewPanel *previewPanel() const { return m_preview; }
    ChordToolbar *chordToolbar() const { return m_toolbar; }
    ChordPalette *chordPalette() const { return m_palette; }
    LineListView *lineList() const { return m_lines; }
    // Another index than the user's (tests).
    void setLibraryPath(const QString &path);
    StageDesk &stageDesk() { return *m_stage; }
    LayoutSettingsPanel *layoutPanel() const { return m_layoutPanel; }
    ChordDiagramTip *chordDiagramTip() const { return m_diagramTip.get(); }
    // "• name — Plimsy Chord Maker": the file's name, else the song's title,
    // else "Untitled"; the dot while there are unsaved changes.
    static QString windowTitleFor(const QString &fileName, const QString &songTitle, bool unsaved);

signals:
    void toggleThemeRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A song, ChordPro or chord chart file dropped on the window opens.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void refreshWindowTitle();
    QWidget *buildBody(const Theme &theme);
    void addViewChoices(PreferencesStore &preferences);
    // Under the preview or under the input, by the window's width.
    void placePalette();
    QSize firstWindowSize() const;

    std::unique_ptr<QtFileDialogs> m_fileDialogs;
    std::unique_ptr<WidgetPrompts> m_prompts;
    QtTimerFactory m_timers;
    ThreadPoolSheetBuilder m_sheetBuilder;
    QtFileWatcher m_fileWatcher;
    QtFileWatcher m_showRequests;
    std::unique_ptr<QtSheetPrinter> m_printer;
    std::unique_ptr<ProcessInstanceLauncher> m_launcher;
    std::unique_ptr<ChordEditorController> m_controller;
    std::unique_ptr<UndoShortcutFilter> m_shortcuts;
    // Reads the controller's song: goes before it.
    std::unique_ptr<ChordDiagramTip> m_diagramTip;
    AppBar *m_appBar = nullptr;
    LineListView *m_lines = nullptr;
    SongTextPane *m_songText = nullptr;
    FindBar *m_findBar = nullptr;
    LyricInputArea *m_input = nullptr;
    ChordToolbar *m_toolbar = nullptr;
    ChordPalette *m_palette = nullptr;
    std::unique_ptr<StageDesk> m_stage;
    QVBoxLayout *m_leftColumn = nullptr;
    QVBoxLayout *m_rightColumn = nullptr;
    PdfPreviewPanel *m_preview = nullptr;
    LayoutSettingsPanel *m_layoutPanel = nullptr;
    SnackBar *m_snackBar = nullptr;
    QPointer<SplashOverlay> m_splash;
};

} // namespace plimsy
