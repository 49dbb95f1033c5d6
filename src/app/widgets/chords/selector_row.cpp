/*
 * Lays out a row of option buttons that scrolls sideways and reports the option the user picks by
 * mouse or keys. A pick does not change the selection here: chosen() is emitted, and the receiver
 * is expected to call setSelected(), which stores the option, restyles the buttons and scrolls to
 * it. Options and buttons are parallel lists, matched by index.
 */
#include "selector_row.h"

#include "horizontal_wheel.h"
#include "theme/theme.h"

#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace plimsy {

SelectorRow::SelectorRow(const QStringList &options, bool showScrollbar, QWidget *parent)
    : QScrollArea(parent), m_options(options)
{
    setObjectName(QStringLiteral("selectorRow"));
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(showScrollbar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // A keyboard stop only: choosing with the mouse leaves the keyboard where
    // it was (and the character cursor hidden).
    setFocusPolicy(Qt::TabFocus);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("selectorRowContent"));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    QFont font(Theme::lyricFontFamily);
    font.setPixelSize(12);
    for (const QString &option : options) {
        // The empty option is drawn as a dot by the style sheet's "empty" rule.
        auto *item = new QPushButton(option.isEmpty() ? QStringLiteral("\u25CF") : option, content);
        item->setObjectName(option.isEmpty() ? QStringLiteral("selectorDot")
                                             : QStringLiteral("selectorItem"));
        item->setFont(font);
        item->setCursor(Qt::PointingHandCursor);
        item->setFocusPolicy(Qt::NoFocus);
        row->addWidget(item);
        m_items.append(item);
        // Captures the option and not the button's text, which may be a dot or a label from
        // setLabels(). Clicking the option already selected emits nothing.
        connect(item, &QPushButton::clicked, this, [this, option] {
            if (option != m_selected)
                emit chosen(option);
        });
    }
    row->addStretch(1);
    setWidget(content);
    horizontalScrollBar()->setSingleStep(12);
    HorizontalWheel::install(this);
    // The height is fixed, so a visible scroll bar gets room of its own below the buttons instead
    // of covering them.
    setFixedHeight(26 + (showScrollbar ? horizontalScrollBar()->sizeHint().height() : 0));
}

// Moves are clamped and do not wrap: at the last of five options Right gives min(5, 4) = 4, the
// same place, and nothing is emitted. If the selected text is not among the options, the index is
// -1 and both Left and Right lead to the first.
void SelectorRow::keyPressEvent(QKeyEvent *event)
{
    const qsizetype at = m_options.indexOf(m_selected);
    qsizetype next = -1;
    switch (event->key()) {
    case Qt::Key_Left:
        next = std::max<qsizetype>(at - 1, 0);
        break;
    case Qt::Key_Right:
        next = std::min<qsizetype>(at + 1, m_options.size() - 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = m_options.size() - 1;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // This follows the tab order, so the rows must be neighbours in it for Up and Down to
        // reach the row above or below.
        focusNextPrevChild(event->key() == Qt::Key_Down);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit placeRequested();
        return;
    default:
        QScrollArea::keyPressEvent(event);
        return;
    }
    if (next >= 0 && next != at)
        emit chosen(m_options[next]);
}

void SelectorRow::setSelected(const QString &option)
{
    m_selected = option;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const bool selected = m_options[i] == option;
        // Style sheet rules that depend on a property are not evaluated again when it changes,
        // hence the unpolish and polish. Buttons whose state stays the same are spared that work.
        if (m_items[i]->property("selected").toBool() != selected) {
            m_items[i]->setProperty("selected", selected);
            m_items[i]->style()->unpolish(m_items[i]);
            m_items[i]->style()->polish(m_items[i]);
        }
        // The chosen option stays in sight, also when the keys chose it.
        if (selected)
            ensureWidgetVisible(m_items[i], 24, 0);
    }
}

void SelectorRow::setLabels(const QStringList &labels)
{
    // Stops at the shorter list, so buttons without a label keep their text.
    for (qsizetype i = 0; i < m_items.size() && i < labels.size(); ++i) {
        if (!m_options[i].isEmpty() && m_items[i]->text() != labels[i])
            m_items[i]->setText(labels[i]);
    }
}

} // namespace plimsy
