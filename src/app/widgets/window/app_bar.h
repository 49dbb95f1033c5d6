#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;

namespace plimsy {

class CreditRow;
class FileCommands;
class HeaderEditing;
class RecentFiles;
class SongDocument;
class TitleArea;
struct Theme;

// The bar above the editor: File menu, title (with the subtitle, artist and tags
// under it), file name, Undo and Redo, the theme button and the two credit
// rows. A thin view of the song document,
// its file commands and the header's edit state.
class AppBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int menuWidth = 140;

    AppBar(SongDocument &document, FileCommands &files, HeaderEditing &header,
           RecentFiles &recentFiles, QWidget *parent);

    void applyTheme(const Theme &theme);
    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *recentMenu() const { return m_recentMenu; }
    // The bar's keyboard stops, in reading order.
    QList<QWidget *> tabStops() const;

signals:
    void toggleThemeRequested();
    void printRequested();
    void exportPdfRequested();
    // Many songs into one book: a dialog of its own.
    void makeSongbookRequested();
    void pasteChartRequested();
    // Unsaved songs of windows that ended without saving.
    void recoverRequested();
    void quitRequested();

private:
    void buildFileMenu();
    void refreshHeader();
    void refreshHistory();
    void refreshFileName();
    void updateMenuEnabledStates();
    void fillRecentMenu();

    SongDocument &m_document;
    FileCommands &m_files;
    HeaderEditing &m_header;
    RecentFiles &m_recentFiles;
    QToolButton *m_fileButton;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_recentMenu = nullptr;
    TitleArea *m_title;
    QLabel *m_fileName;
    QToolButton *m_undo;
    QToolButton *m_redo;
    QToolButton *m_themeButton;
    CreditRow *m_lyricist;
    CreditRow *m_composer;
    CreditRow *m_subtitle;
    CreditRow *m_artist;
    CreditRow *m_tags;
    QAction *m_importAction = nullptr;
    QAction *m_reloadAction = nullptr;
    QList<QAction *> m_exportActions;
    bool m_dark = false;
};

} // namespace plimsy
