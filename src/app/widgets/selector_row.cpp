/*
 * Shows options as a row of buttons that scrolls sideways. A click only emits the chosen signal;
 * the mark moves when setSelected is called. The buttons and m_options share one order, which
 * setSelected relies on to match them by index.
 */
#include "selector_row.h"

#include "horizontal_wheel.h"
#include "theme/theme.h"

#include <QHBoxLayout>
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
        // The option itself is captured, so the dot reports an empty string and not its symbol.
        // Clicking the selected option again emits nothing.
        connect(item, &QPushButton::clicked, this, [this, option] {
            if (option != m_selected)
                emit chosen(option);
        });
    }
    row->addStretch(1);
    setWidget(content);
    horizontalScrollBar()->setSingleStep(12);
    HorizontalWheel::install(this);
    setFixedHeight(26 + (showScrollbar ? horizontalScrollBar()->sizeHint().height() : 0));
}

void SelectorRow::setSelected(const QString &option)
{
    m_selected = option;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const bool selected = m_options[i] == option;
        // An option that is not in the row clears the mark from all buttons.
        if (m_items[i]->property("selected").toBool() != selected) {
            m_items[i]->setProperty("selected", selected);
            // A style sheet rule on a property is not applied again when the property changes, so
            // the button is polished anew.
            m_items[i]->style()->unpolish(m_items[i]);
            m_items[i]->style()->polish(m_items[i]);
        }
    }
}

} // namespace plimsy
