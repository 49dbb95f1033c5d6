/*
 * Shows the controller's newest chord sheet and the notes around it. The connected signals all
 * lead to refresh(), which reads the whole state from the controller again and sets the text and
 * visibility of each part from it. A new sheet goes through showSheet(), which swaps the document
 * in the view. Tip and error strip sit in the column layout, while view, cover and badge share
 * m_area and are placed by hand in placeOverlays().
 */
#include "pdf_preview_panel.h"

#include "busy_badge.h"
#include "chord_editor_controller.h"
#include "icon_factory.h"
#include "theme/theme.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace plimsy {

PdfPreviewPanel::PdfPreviewPanel(ChordEditorController &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_tip = new QWidget(this);
    m_tip->setObjectName(QStringLiteral("previewTip"));
    m_tip->setAttribute(Qt::WA_StyledBackground);
    auto *tipRow = new QHBoxLayout(m_tip);
    tipRow->setContentsMargins(12, 6, 12, 6);
    tipRow->setSpacing(6);
    m_tipIcon = new QLabel(m_tip);
    m_tipText = new QLabel(m_tip);
    m_tipText->setObjectName(QStringLiteral("previewTipText"));
    m_tipText->setWordWrap(true);
    tipRow->addWidget(m_tipIcon, 0, Qt::AlignTop);
    tipRow->addWidget(m_tipText, 1);
    column->addWidget(m_tip);

    m_errorStrip = new QLabel(this);
    m_errorStrip->setObjectName(QStringLiteral("previewError"));
    m_errorStrip->setWordWrap(true);
    column->addWidget(m_errorStrip);

    // This area has no layout of its own, because its three children overlap: the cover fills the
    // same rectangle as the pages, and the badge floats in a corner.
    m_area = new QWidget(this);
    column->addWidget(m_area, 1);
    m_view = new QPdfView(m_area);
    m_view->setObjectName(QStringLiteral("previewPages"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setPageSpacing(12);
    m_view->setDocumentMargins(QMargins(16, 16, 16, 16));
    m_cover = new QLabel(QStringLiteral("Start typing to see the preview"), m_area);
    m_cover->setObjectName(QStringLiteral("previewCover"));
    m_cover->setAlignment(Qt::AlignCenter);
    m_cover->setAttribute(Qt::WA_StyledBackground);
    m_badge = new BusyBadge(m_area);

    // One slot serves all five signals and ignores their arguments, since refresh() asks the
    // controller for everything it needs.
    const auto refreshSoon = [this] { refresh(); };
    connect(&m_controller, &ChordEditorController::previewChanged, this, refreshSoon);
    // The cover hides an old sheet as soon as the song becomes empty.
    connect(&m_controller, &ChordEditorController::songReplaced, this, refreshSoon);
    connect(&m_controller, &ChordEditorController::lineRemoved, this, refreshSoon);
    connect(&m_controller, &ChordEditorController::linesInserted, this, refreshSoon);
    connect(&m_controller, &ChordEditorController::headerChanged, this, refreshSoon);
    // Sets the starting state, as no signal may come for a while; without a sheet that is the
    // cover alone in the area.
    refresh();
}

void PdfPreviewPanel::applyTheme(const Theme &theme)
{
    m_tipIcon->setPixmap(
        IconFactory::pixmap(QStringLiteral("lightbulb"), theme.primary, 14, devicePixelRatioF()));
    m_badge->setColors(theme.primary, Theme::withOpacity(theme.surface, 0.9));
    // Around the pages: the window colour in the dark theme, a 10 % tint of
    // the primary colour in the light one.
    QPalette palette = m_view->palette();
    // Each channel moves a tenth of the way from white to the primary colour: a red of 0.4 gives 1
    // - 0.1 * 0.6 = 0.94.
    const QColor around = theme.dark ? theme.windowBackground
                                     : QColor::fromRgbF(1 - 0.1 * (1 - theme.primary.redF()),
                                                        1 - 0.1 * (1 - theme.primary.greenF()),
                                                        1 - 0.1 * (1 - theme.primary.blueF()));
    // All three roles get the same colour, so the backdrop is even whichever of them is painted
    // with. The viewport is a widget of its own and is given the palette too.
    palette.setColor(QPalette::Dark, around);
    palette.setColor(QPalette::Window, around);
    palette.setColor(QPalette::Base, around);
    m_view->setPalette(palette);
    m_view->viewport()->setPalette(palette);
}

void PdfPreviewPanel::refresh()
{
    const bool empty = m_controller.song().isEmpty();
    const auto &pdf = m_controller.previewPdf();
    // Compares the pointers, not the bytes. m_shownPdf keeps the shown object alive, so a new
    // sheet cannot turn up at the same address and be taken for the old one.
    if (pdf && pdf != m_shownPdf)
        showSheet(pdf);

    const int pages = m_controller.previewPageCount();
    const QString &error = m_controller.previewError();
    m_errorStrip->setText(error);
    // An error does not hide the last good sheet: the strip appears above it and the pages stay.
    m_errorStrip->setVisible(!empty && !error.isEmpty());
    m_tipText->setText(
        QStringLiteral("This song is %1 pages long. Tip: Try smaller fonts or '2 Columns' "
                       "to fit it on one page!")
            .arg(pages));
    // Needs an empty error, so tip and error strip are never shown together, and the page count is
    // not offered as advice while the newest sheet has failed.
    m_tip->setVisible(!empty && pages > 1 && error.isEmpty());
    // Cover and view are exact opposites: the pages show when there is a sheet and the song has
    // content, the cover in every other case.
    m_cover->setVisible(!pdf || empty);
    m_view->setVisible(pdf && !empty);
    // Shown only over pages that are already there; while the very first sheet is built, the cover
    // stands without a badge.
    m_badge->setVisible(m_controller.isGeneratingPreview() && pdf && !empty);
    placeOverlays();
}

void PdfPreviewPanel::showSheet(const std::shared_ptr<const QByteArray> &pdf)
{
    // A fresh document per sheet: reloading one document while its pages
    // render can leave the view blank. The buffer lives as long as the
    // document reads from it, so it is the document's child.
    m_shownPdf = pdf;
    auto *document = new QPdfDocument(this);
    auto *buffer = new QBuffer(document);
    buffer->setData(*pdf);
    buffer->open(QIODevice::ReadOnly);
    document->load(buffer);
    QPdfDocument *old = m_document;
    m_document = document;
    // The view gets the new document before the old one is let go, so it never points at a deleted
    // document. deleteLater() puts the deletion off until control is back in the event loop.
    m_view->setDocument(document);
    if (old)
        old->deleteLater();
    ++m_loadedSheets;
}

void PdfPreviewPanel::placeOverlays()
{
    const QRect area = m_area->rect();
    m_view->setGeometry(area);
    m_cover->setGeometry(area);
    // Left of the page view's scrollbar, never over its arrow.
    const QScrollBar *bar = m_view->verticalScrollBar();
    // A hidden scrollbar still counts with its preferred width, so the badge keeps clear of the
    // place where the bar will appear. With an area 400 wide, a bar of 16 and a badge of 24, the
    // badge stands at x = 400 - 16 - 24 - 4 = 356.
    const int barWidth = bar->isVisible() ? bar->width() : bar->sizeHint().width();
    m_badge->move(area.width() - barWidth - m_badge->width() - 4, 4);
    // The badge overlaps its siblings in m_area, so it has to be on top of them to be seen.
    m_badge->raise();
}

void PdfPreviewPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column layout sizes m_area but not what is inside it, so the children are fitted again
    // here.
    placeOverlays();
}

} // namespace plimsy
