#pragma once

#include <memory>
#include <QByteArray>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;

namespace plimsy {

class BusyBadge;
class ChordEditorController;
struct Theme;

// The chord sheet as it will print: pages on white over a tinted area, the
// page-count tip, the cover for an empty song, a busy badge while a newer
// sheet is built, and the reason when the newest sheet could not be built.
// Pages are rendered again only when a new sheet (a new bytes object)
// arrives, never for a busy flag or a theme change.
class PdfPreviewPanel : public QWidget
{
    Q_OBJECT

public:
    PdfPreviewPanel(ChordEditorController &controller, QWidget *parent);

    void applyTheme(const Theme &theme);
    // How many sheets were loaded for display (for tests).
    int loadedSheets() const { return m_loadedSheets; }
    QPdfDocument *document() const { return m_document; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void showSheet(const std::shared_ptr<const QByteArray> &pdf);
    void placeOverlays();

    ChordEditorController &m_controller;
    QWidget *m_tip;
    QLabel *m_tipIcon;
    QLabel *m_tipText;
    QLabel *m_errorStrip;
    QWidget *m_area;
    QPdfView *m_view;
    QLabel *m_cover;
    BusyBadge *m_badge;
    QPdfDocument *m_document = nullptr;
    std::shared_ptr<const QByteArray> m_shownPdf;
    int m_loadedSheets = 0;
};

} // namespace plimsy
