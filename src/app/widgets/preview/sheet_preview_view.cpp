/*
 * Draws the pages of a chord sheet in a scroll area, turning points into pixels with one scale
 * that comes from the viewport's width and the zoom. Scroll ranges, page rectangles and painting
 * are all worked out from that scale when needed, so a new sheet, zoom or size needs
 * updateScrollRanges before a scroll bar is moved. Page rectangles are in content coordinates, and
 * painting subtracts the scroll bar values to reach viewport coordinates. Wheel, keys and callers
 * all zoom through setZoom, which keeps the limits.
 */
#include "sheet_preview_view.h"

#include "sheet/chord_sheet_layout.h"
#include "sheet/chord_sheet_painter.h"
#include "sheet/chord_sheet_pdf.h"

#include <algorithm>
#include <cmath>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace plimsy {

namespace {
constexpr int shadowSize = 6;

void drawShadow(QPainter &painter, const QRectF &page)
{
    // A few soft steps below and right of the page, as a card's elevation.
    // Only the band around the page is blended: the page covers the rest,
    // and blending under it would cost as much as the page's own text.
    painter.save();
    const QRect outer =
        page.adjusted(-shadowSize, -shadowSize, shadowSize, shadowSize).toAlignedRect();
    painter.setClipRegion(QRegion(outer).subtracted(QRegion(page.toRect())));
    painter.setPen(Qt::NoPen);
    // The shadow leans downwards: the widest step reaches 6 pixels below the page, 3 to each side
    // and 1.5 above. The steps overlap, so it is darkest next to the page.
    for (int step = shadowSize; step > 0; --step) {
        painter.setBrush(QColor(0, 0, 0, 10));
        painter.drawRoundedRect(page.adjusted(-step / 2.0, -step / 4.0, step / 2.0, step), step,
                                step);
    }
    painter.restore();
}
} // namespace

SheetPreviewView::SheetPreviewView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("previewPages"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

// A null sheet is allowed: it counts as zero pages and leaves just the background. A shorter sheet
// pulls the scroll position back, since the scroll bar keeps its value within the new range.
void SheetPreviewView::setSheet(std::shared_ptr<const ChordSheetDocument> sheet)
{
    m_sheet = std::move(sheet);
    updateScrollRanges();
    viewport()->update();
}

void SheetPreviewView::scrollToTop()
{
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void SheetPreviewView::setBackground(const QColor &around)
{
    m_background = around;
    viewport()->update();
}

QSizeF SheetPreviewView::pageSize() const
{
    const QSizeF points = ChordSheetLayout::pageSize();
    return points * pixelsPerPoint();
}

double SheetPreviewView::pixelsPerPoint() const
{
    // At least 1, so the scale stays above zero in a view narrower than its two margins. A view
    // 632 wide leaves 600 pixels for the page at zoom 1.0.
    const double width = std::max(1, viewport()->width() - 2 * margin);
    return width / ChordSheetLayout::pageSize().width() * m_zoom;
}

void SheetPreviewView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (zoom == m_zoom)
        return;
    // Keep the point in the middle of the view where it is.
    const double oldScale = pixelsPerPoint();
    // Centre and old scale are read before m_zoom changes. With scroll 100 and a view 400 high the
    // centre is 300; at twice the scale it is 600, so the new scroll value is 400.
    const QPointF centre(horizontalScrollBar()->value() + viewport()->width() / 2.0,
                         verticalScrollBar()->value() + viewport()->height() / 2.0);
    m_zoom = zoom;
    // The ranges come first: a scroll bar cuts a value to its current range, and after zooming in
    // the old range may be too short.
    updateScrollRanges();
    const double ratio = pixelsPerPoint() / oldScale;
    horizontalScrollBar()->setValue(int(centre.x() * ratio - viewport()->width() / 2.0));
    verticalScrollBar()->setValue(int(centre.y() * ratio - viewport()->height() / 2.0));
    viewport()->update();
}

QRectF SheetPreviewView::pageRect(int index) const
{
    const QSizeF page = pageSize();
    // Centred while narrower than the view (zoomed out), else from the margin.
    const double x = std::max(double(margin), (viewport()->width() - page.width()) / 2.0);
    // In content coordinates, with margin and spacing unscaled. For pages 800 high, page 0 starts
    // at 16 and page 1 at 828.
    return QRectF(x, margin + index * (page.height() + pageSpacing), page.width(), page.height());
}

void SheetPreviewView::updateScrollRanges()
{
    const int pages = m_sheet ? m_sheet->pageCount() : 0;
    const QSizeF page = pageSize();
    // Two pages of 800 give 32 + 1600 + 12 = 1644. No pages is a case of its own, as the spacing
    // term would be negative.
    const int contentHeight =
        pages == 0 ? 0
                   : int(std::ceil(2 * margin + pages * page.height() + (pages - 1) * pageSpacing));
    const int contentWidth = int(std::ceil(page.width() + 2 * margin));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
}

void SheetPreviewView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The width sets the scale, so a resize changes the page height and with it both ranges.
    updateScrollRanges();
}

void SheetPreviewView::scrollContentsBy(int, int)
{
    // Painting reads the scroll bars itself, so a repaint is enough and the distances are not
    // needed.
    viewport()->update();
}

void SheetPreviewView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), m_background);
    m_paintedPages = 0;
    if (!m_sheet)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The event's rectangle is in viewport coordinates; adding the scroll makes it comparable with
    // pageRect.
    const QRectF visible = QRectF(event->rect()).translated(scroll);
    const double scale = pixelsPerPoint();
    const ChordSheetPainter sheetPainter(*m_sheet->font);
    for (int i = 0; i < m_sheet->pageCount(); ++i) {
        const QRectF page = pageRect(i);
        if (page.top() > visible.bottom())
            break;
        // Widened by the shadow, so a page is also redrawn when just its shadow is exposed.
        if (!page.adjusted(-shadowSize, -shadowSize, shadowSize, shadowSize).intersects(visible))
            continue;
        const QRectF onScreen = page.translated(-scroll);
        drawShadow(painter, onScreen);
        painter.fillRect(onScreen, Qt::white);
        painter.save();
        painter.translate(onScreen.topLeft());
        painter.setClipRect(QRectF(QPointF(0, 0), onScreen.size()));
        try {
            sheetPainter.paintPage(m_sheet->layout.pages[i], m_sheet->layout.fonts, painter, scale);
        } catch (const std::exception &) {
            // The font went missing: the page stays blank rather than the
            // window failing; the export and print say why.
        }
        // Reached after a caught exception too, so this page's offset and clip do not carry over
        // to the next.
        painter.restore();
        ++m_paintedPages;
    }
}

void SheetPreviewView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // A wheel notch is 120. Smaller deltas give zero steps and no zoom, but the event is still
        // accepted, so the view does not scroll instead. Two notches zoom by 1.5625.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0)
            zoomAt(m_zoom * std::pow(1.25, steps), event->position());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void SheetPreviewView::showPage(int index)
{
    if (!m_sheet || index < 0 || index >= m_sheet->pageCount())
        return;
    const QRectF page = pageRect(index);
    const double top = verticalScrollBar()->value();
    const double bottom = top + viewport()->height();
    if (page.bottom() > top && page.top() < bottom)
        return; // already (partly) on screen: no jump while typing
    verticalScrollBar()->setValue(int(page.top()) - margin);
}

void SheetPreviewView::zoomAt(double zoom, QPointF viewportPoint)
{
    // The point of the sheet under the pointer stays under it.
    const QPointF content(horizontalScrollBar()->value() + viewportPoint.x(),
                          verticalScrollBar()->value() + viewportPoint.y());
    const double before = pixelsPerPoint();
    setZoom(zoom);
    // Taken from the real scales, because setZoom may have cut the zoom to its limits; at a limit
    // the ratio is 1 and the view stays put.
    const double ratio = before > 0 ? pixelsPerPoint() / before : 1.0;
    horizontalScrollBar()->setValue(int(std::lround(content.x() * ratio - viewportPoint.x())));
    verticalScrollBar()->setValue(int(std::lround(content.y() * ratio - viewportPoint.y())));
}

void SheetPreviewView::keyPressEvent(QKeyEvent *event)
{
    // Home and End: the first page and the end of the last.
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
        QScrollBar *bar = verticalScrollBar();
        bar->setValue(event->key() == Qt::Key_Home ? bar->minimum() : bar->maximum());
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            setZoom(m_zoom * 1.25);
            return;
        case Qt::Key_Minus:
            setZoom(m_zoom / 1.25);
            return;
        case Qt::Key_0:
            setZoom(1.0);
            return;
        default:
            break;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace plimsy
