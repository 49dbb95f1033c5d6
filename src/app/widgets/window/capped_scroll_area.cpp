#include "capped_scroll_area.h"

#include <QEvent>
#include <QScrollBar>

namespace plimsy {

CappedScrollArea::CappedScrollArea(QWidget *panel, double share, QWidget *parent)
    : QScrollArea(parent), m_share(share)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(panel);
    // The panel paints its own background.
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    panel->installEventFilter(this);
    if (parent)
        parent->installEventFilter(this);
    fitHeight();
}

bool CappedScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // The panel's cells rearrange with its width; the column resizes with
    // the window.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        fitHeight();
    return QScrollArea::eventFilter(watched, event);
}

void CappedScrollArea::fitHeight()
{
    const QWidget *panel = widget();
    if (!panel)
        return;
    constexpr int leastHeight = 120; // a few rows of the panel, whatever the share
    const int wanted = panel->sizeHint().height();
    int height = wanted;
    if (parentWidget() && parentWidget()->height() > 0)
        height = std::min(wanted, std::max(leastHeight, int(parentWidget()->height() * m_share)));
    if (height != minimumHeight() || height != maximumHeight())
        setFixedHeight(height);
}

} // namespace plimsy
