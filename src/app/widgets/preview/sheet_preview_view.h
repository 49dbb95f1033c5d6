#pragma once

#include <memory>
#include <QAbstractScrollArea>
#include <QColor>

namespace plimsy {

struct ChordSheetDocument;

// The laid-out chord sheet drawn page by page with the painter that writes
// the PDF and prints, so the screen shows exactly the printed glyphs and
// boxes: white pages with a soft shadow on a tinted area, one under the
// other. Fit to width unless zoomed (Ctrl+wheel, Ctrl+plus, Ctrl+minus;
// Ctrl+0 fits the width again). Only the pages in view are painted.
class SheetPreviewView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int margin = 16;      // around the pages
    static constexpr int pageSpacing = 12; // between pages
    static constexpr double minZoom = 0.25;
    static constexpr double maxZoom = 4.0;

    explicit SheetPreviewView(QWidget *parent);

    // Shows a new sheet; the scroll position stays (a rebuild while typing).
    void setSheet(std::shared_ptr<const ChordSheetDocument> sheet);
    const std::shared_ptr<const ChordSheetDocument> &sheet() const { return m_sheet; }
    void scrollToTop();
    // Brings page `index` into view when none of it is on screen.
    void showPage(int index);
    void setBackground(const QColor &around);

    // 1.0 is fit to width; other values zoom relative to it.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Zooms keeping the sheet's point under `viewportPoint` where it is
    // (Ctrl+wheel zooms at the pointer).
    void zoomAt(double zoom, QPointF viewportPoint);
    // Device-independent pixels per point at the current width and zoom.
    double pixelsPerPoint() const;
    // Where page `index` stands in the scrolled content (for tests).
    QRectF pageRect(int index) const;
    int paintedPages() const { return m_paintedPages; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScrollRanges();
    QSizeF pageSize() const; // in pixels at the current scale

    std::shared_ptr<const ChordSheetDocument> m_sheet;
    double m_zoom = 1.0;
    QColor m_background;
    int m_paintedPages = 0;
};

} // namespace plimsy
