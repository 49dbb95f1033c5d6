/*
 * Shows the laid-out chord sheet under a column of message strips: the page-count tip, the build
 * error, the note on missing characters and the import note. The scheduler's change signal and
 * several song signals lead to refresh(), which reads the scheduler and the document anew and
 * decides what is visible. A new sheet goes through showSheet() to the view, then followLine()
 * brings the followed line's page back into view. The view, cover, badge and page label overlap in
 * one area that has no layout, so placeOverlays() positions them by hand.
 */
#include "pdf_preview_panel.h"

#include "busy_badge.h"
#include "preview_scheduler.h"
#include "sheet/chord_sheet_pdf.h"
#include "sheet_preview_view.h"
#include "song_document.h"
#include "theme/theme.h"
#include "widgets/window/icon_factory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace plimsy {

// The closing refresh() touches nearly every widget made here, so it must stay last. The tip icon
// has no pixmap until applyTheme() runs.
PdfPreviewPanel::PdfPreviewPanel(PreviewScheduler &preview, const SongDocument &document,
                                 QWidget *parent)
    : QWidget(parent), m_preview(preview), m_document(document)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_tip = new QWidget(this);
    m_tip->setObjectName(QStringLiteral("previewTip"));
    // A plain QWidget paints a stylesheet background only with this attribute set.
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

    m_noteStrip = new QLabel(this);
    m_noteStrip->setObjectName(QStringLiteral("previewNote"));
    m_noteStrip->setWordWrap(true);
    column->addWidget(m_noteStrip);

    m_importStrip = new QWidget(this);
    m_importStrip->setObjectName(QStringLiteral("previewNote"));
    m_importStrip->setAttribute(Qt::WA_StyledBackground);
    auto *importRow = new QHBoxLayout(m_importStrip);
    importRow->setContentsMargins(0, 0, 6, 0);
    m_importText = new QLabel(m_importStrip);
    m_importText->setObjectName(QStringLiteral("previewNote"));
    m_importText->setWordWrap(true);
    auto *closeNote = new QToolButton(m_importStrip);
    closeNote->setText(QStringLiteral("\u00D7"));
    closeNote->setToolTip(QStringLiteral("Close the note"));
    closeNote->setAccessibleName(QStringLiteral("Close the note"));
    closeNote->setAutoRaise(true);
    importRow->addWidget(m_importText, 1);
    importRow->addWidget(closeNote, 0, Qt::AlignTop);
    // Closing only hides the strip. refresh() leaves it alone, so a rebuilt sheet does not bring
    // the note back.
    connect(closeNote, &QToolButton::clicked, m_importStrip, &QWidget::hide);
    m_importStrip->hide();
    column->addWidget(m_importStrip);

    // The four children overlap, which a box layout cannot do. Siblings made later lie on top, so
    // the cover, created after the view, covers it.
    m_area = new QWidget(this);
    column->addWidget(m_area, 1);
    m_view = new SheetPreviewView(m_area);
    m_cover = new QLabel(QStringLiteral("Start typing to see the preview"), m_area);
    m_cover->setObjectName(QStringLiteral("previewCover"));
    m_cover->setAlignment(Qt::AlignCenter);
    m_cover->setAttribute(Qt::WA_StyledBackground);
    m_badge = new BusyBadge(m_area);
    m_pageLabel = new QLabel(m_area);
    m_pageLabel->setObjectName(QStringLiteral("previewPage"));
    m_pageLabel->setAttribute(Qt::WA_StyledBackground);
    m_pageLabel->hide();

    // The lambda itself defers and merges nothing: two signals in a row mean two refreshes. That
    // stays cheap because an unchanged sheet is not loaded again.
    const auto refreshSoon = [this] { refresh(); };
    connect(&m_preview, &PreviewScheduler::changed, this, refreshSoon);
    // The cover hides an old sheet as soon as the song becomes empty.
    connect(&m_document, &SongDocument::songReplaced, this, refreshSoon);
    connect(&m_document, &SongDocument::lineRemoved, this, refreshSoon);
    connect(&m_document, &SongDocument::linesInserted, this, refreshSoon);
    connect(&m_document, &SongDocument::headerChanged, this, refreshSoon);
    refresh();
}

// In the light theme a primary channel of 0.2 gives 1 - 0.1 * 0.8 = 0.92 around the pages, and a
// channel of 1.0 stays 1.0. The icon is drawn for the pixel ratio at the time of the call.
void PdfPreviewPanel::applyTheme(const Theme &theme)
{
    m_tipIcon->setPixmap(
        IconFactory::pixmap(QStringLiteral("lightbulb"), theme.primary, 14, devicePixelRatioF()));
    m_badge->setColors(theme.primary, Theme::withOpacity(theme.surface, 0.9));
    // Around the pages: the window colour in the dark theme, a 10 % tint of
    // the primary colour in the light one.
    const QColor around = theme.dark ? theme.windowBackground
                                     : QColor::fromRgbF(1 - 0.1 * (1 - theme.primary.redF()),
                                                        1 - 0.1 * (1 - theme.primary.greenF()),
                                                        1 - 0.1 * (1 - theme.primary.blueF()));
    m_view->setBackground(around);
}

// Safe to repeat, since visibility is worked out from the current state and not from the signal
// that led here.
void PdfPreviewPanel::refresh()
{
    const bool empty = m_document.song().isEmpty();
    const auto &sheet = m_preview.sheet();
    // Compares pointers, not contents: a busy flag that changes leaves the same object, and the
    // view keeps it. When the scheduler has no sheet, the one shown before stays held but is
    // hidden below.
    if (sheet && sheet != m_shownSheet)
        showSheet(sheet);

    const int pages = m_preview.pageCount();
    const QString &error = m_preview.error();
    m_errorStrip->setText(error);
    m_errorStrip->setVisible(!empty && !error.isEmpty());
    // Characters no installed font has are said as the tool says them.
    const QString note = sheet ? missingCharactersNote(sheet->layout.missingCharacters) : QString();
    m_noteStrip->setText(note);
    // An error outranks the note, which belongs to a sheet that is hidden while the error stands.
    m_noteStrip->setVisible(!empty && error.isEmpty() && !note.isEmpty());
    m_tipText->setText(
        QStringLiteral("This song is %1 pages long. Tip: Try smaller fonts or '2 Columns' "
                       "to fit it on one page!")
            .arg(pages));
    m_tip->setVisible(!empty && pages > 1 && error.isEmpty());
    // A sheet that cannot be laid out shows its reason alone: the pages
    // still held are another state's, perhaps another song's.
    const bool showsPages = sheet && !empty && error.isEmpty();
    m_cover->setVisible(!showsPages);
    m_view->setVisible(showsPages);
    // The badge marks a sheet about to be replaced. During the very first build there is none yet,
    // so the cover shows without a badge.
    m_badge->setVisible(m_preview.isBuilding() && sheet && !empty);
    // A new sheet may have moved the followed line to another page, so the stored index is looked
    // up again.
    followLine(m_followedLine);
    placeOverlays();
}

// A new note reopens a strip the user has closed, and an empty one hides it.
void PdfPreviewPanel::showImportNote(const QString &note)
{
    m_importText->setText(note);
    m_importStrip->setVisible(!note.isEmpty());
}

void PdfPreviewPanel::followLine(int index)
{
    // Stored before the checks, so an index that arrives ahead of the first sheet takes effect at
    // a later refresh().
    m_followedLine = index;
    const auto &sheet = m_shownSheet;
    const int pages = sheet ? sheet->pageCount() : 0;
    // Pages count from 0, and -1 stands for no page. A line on page 1 of a three-page sheet reads
    // "Page 2 of 3"; on a single page the label stays hidden.
    const int page = sheet && index >= 0 ? sheet->layout.pageOfLine(index) : -1;
    const bool shown = pages > 1 && page >= 0 && !m_document.song().isEmpty();
    if (shown) {
        m_pageLabel->setText(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
        // placeOverlays() measures from the label's width and height, so the label must take its
        // new size first.
        m_pageLabel->adjustSize();
        m_view->showPage(page);
    }
    m_pageLabel->setVisible(shown);
    placeOverlays();
}

void PdfPreviewPanel::showSheet(const std::shared_ptr<const ChordSheetDocument> &sheet)
{
    // The shared pointer keeps the sheet alive for followLine() even after the scheduler moves on
    // to a newer one.
    m_shownSheet = sheet;
    m_view->setSheet(sheet);
    ++m_loadedSheets;
}

void PdfPreviewPanel::placeOverlays()
{
    const QRect area = m_area->rect();
    m_view->setGeometry(area);
    m_cover->setGeometry(area);
    // Left of the page view's scrollbar, never over its arrow.
    const QScrollBar *bar = m_view->verticalScrollBar();
    // A hidden scrollbar still gets its expected width reserved, so the overlays keep clear of it
    // when it appears. With an area 600 wide, a bar of 15 and a badge of 24, the badge starts at
    // 600 - 15 - 24 - 4 = 557.
    const int barWidth = bar->isVisible() ? bar->width() : bar->sizeHint().width();
    m_badge->move(area.width() - barWidth - m_badge->width() - 4, 4);
    m_badge->raise();
    // Bottom right, left of the scrollbar.
    m_pageLabel->move(area.width() - barWidth - m_pageLabel->width() - 8,
                      area.height() - m_pageLabel->height() - 8);
    m_pageLabel->raise();
}

// No layout manages the children of the area, so they have to be placed again whenever the panel
// changes size.
void PdfPreviewPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

} // namespace plimsy
