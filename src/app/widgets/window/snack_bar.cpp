/*
 * Shows one message at a time at the bottom of its window and hides it by a single-shot timer.
 * While a cover exists, showMessage() only stores the message, and the cover's destruction shows
 * it.
 */
#include "snack_bar.h"

#include <QEvent>
#include <QStyle>
#include <utility>

namespace plimsy {

SnackBar::SnackBar(QWidget *window) : QLabel(window)
{
    setObjectName(QStringLiteral("snackBar"));
    setWordWrap(true);
    hide();
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
}

void SnackBar::holdWhile(QWidget *cover)
{
    m_cover = cover;
    connect(cover, &QObject::destroyed, this, [this] {
        // Cleared first, or showMessage() would store the message again instead of showing it.
        m_cover = nullptr;
        if (!m_heldMessage.isEmpty())
            showMessage(std::exchange(m_heldMessage, QString()), m_heldKind);
    });
}

void SnackBar::showMessage(const QString &message, Kind kind)
{
    if (m_cover) {
        m_heldMessage = message;
        m_heldKind = kind;
        return;
    }
    const QString kindName = kind == Kind::Note ? QStringLiteral("note") : QStringLiteral("error");
    if (property("kind").toString() != kindName) {
        setProperty("kind", kindName);
        style()->unpolish(this);
        style()->polish(this);
    }
    setText(message);
    place();
    show();
    raise();
    // Starting a running timer restarts it, so a new message gets its full time.
    m_hideTimer.start(shownMs);
}

void SnackBar::place()
{
    QWidget *window = parentWidget();
    // A 500 pixel window gives a width of 452, a 1000 pixel one 560.
    const int width = std::min(window->width() - 48, 560);
    setFixedWidth(width);
    adjustSize();
    move((window->width() - width) / 2, window->height() - height() - 24);
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(watched, event);
}

} // namespace plimsy
