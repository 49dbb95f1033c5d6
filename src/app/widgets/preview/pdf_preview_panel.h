#pragma once

#include <memory>
#include <QByteArray>
#include <QWidget>

class QLabel;

namespace plimsy {

class BusyBadge;
class PreviewScheduler;
class SongDocument;
class SheetPreviewView;
struct ChordSheetDocument;
struct Theme;

// The chord sheet as it will print: pages on white over a tinted area, the
// page-count tip, the cover for an empty song, a busy badge while a newer
// sheet is built, and the reason when the newest sheet could not be built.
// The pages are painted from the laid-out sheet by the painter that prints;
// a new sheet is taken only when one arrives, never for a busy flag or a
// theme change.
class PdfPreviewPanel : public QWidget
{
    Q_OBJECT

public:
    // The sheets come from `preview`; `document` tells whether the song is
    // empty (the cover shows at once, before any build).
    PdfPreviewPanel(PreviewScheduler &preview, const SongDocument &document, QWidget *parent);

    void applyTheme(const Theme &theme);
    // The line the user works on: its page comes into view, and "Page 2 of
    // 3" says where it is. -1: none.
    void followLine(int index);
    // What the open song's import left out, in a strip above the pages
    // until it is closed or another song opens (empty: none).
    void showImportNote(const QString &note);
    QWidget *importNoteStrip() const { return m_importStrip; }
    QLabel *pageLabel() const { return m_pageLabel; }
    // How many sheets were loaded for display (for tests).
    int loadedSheets() const { return m_loadedSheets; }
    SheetPreviewView *sheetView() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void showSheet(const std::shared_ptr<const ChordSheetDocument> &sheet);
    void placeOverlays();

    PreviewScheduler &m_preview;
    const SongDocument &m_document;
    QWidget *m_tip;
    QLabel *m_tipIcon;
    QLabel *m_tipText;
    QLabel *m_errorStrip;
    QLabel *m_noteStrip;
    QWidget *m_importStrip;
    QLabel *m_importText;
    QWidget *m_area;
    SheetPreviewView *m_view;
    QLabel *m_cover;
    QLabel *m_pageLabel;
    int m_followedLine = -1;
    BusyBadge *m_badge;
    std::shared_ptr<const ChordSheetDocument> m_shownSheet;
    int m_loadedSheets = 0;
};

} // namespace plimsy
