/*
 * Switches between an elided label and a line edit stacked in the same place. Presses and keys on
 * the resting title, and Enter, Escape, Tab, outside presses or focus loss in the field, are only
 * turned into signals. The owner answers with setState(), which stores the full title, updates
 * both widgets and selects the visible one. m_title keeps the whole text because the label holds
 * just what fits.
 */
#include "title_area.h"

#include "outside_click_watcher.h"
#include "widgets/lines/focus_leave_commit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QStyle>

namespace plimsy {

TitleArea::TitleArea(QWidget *parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("titleEdit"));
    m_stack->addWidget(m_text);
    m_stack->addWidget(m_field);
    setObjectName(QStringLiteral("titleArea"));
    setAttribute(Qt::WA_StyledBackground);
    // Reached by Tab; Enter or F2 starts the edit.
    setFocusPolicy(Qt::TabFocus);
    m_field->installEventFilter(this);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumWidth(60);

    m_outsideClicks =
        new OutsideClickWatcher(m_field, [this] { emit commitRequested(m_field->text()); });
    connect(m_field, &QLineEdit::returnPressed, this,
            [this] { emit commitRequested(m_field->text()); });
    setState(QString(), false);
}

QString TitleArea::fieldText() const
{
    return m_field->text();
}

void TitleArea::setState(const QString &title, bool editing)
{
    m_title = title;
    // Setting the same text again would still move the cursor to the end and clear the undo
    // history, so a repeated state leaves the field alone.
    if (m_field->text() != title)
        m_field->setText(title);
    // The object name picks the style rule, which needs a fresh polish. That comes before
    // updateElidedText(), which measures with the label's font.
    m_text->setObjectName(title.isEmpty() ? QStringLiteral("titlePlaceholder")
                                          : QStringLiteral("titleText"));
    m_text->style()->unpolish(m_text);
    m_text->style()->polish(m_text);
    updateElidedText();
    // Taken before m_editing changes, so that only the start of an edit moves the focus.
    const bool started = editing && !m_editing;
    m_editing = editing;
    m_stack->setCurrentWidget(editing ? static_cast<QWidget *>(m_field) : m_text);
    m_outsideClicks->setActive(editing);
    if (started)
        m_field->setFocus(Qt::MouseFocusReason);
}

void TitleArea::updateElidedText()
{
    const QString shown = m_title.isEmpty() ? QStringLiteral("Title") : m_title;
    // The floor of 10 pixels covers a widget that has almost no width yet. Elision starts from
    // m_title each time, so a widened title regains its lost letters.
    m_text->setText(m_text->fontMetrics().elidedText(shown, Qt::ElideRight, std::max(width(), 10)));
}

void TitleArea::mousePressEvent(QMouseEvent *event)
{
    if (!m_editing) {
        emit editRequested();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TitleArea::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (!m_editing && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2)) {
        emit editRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TitleArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && m_editing && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        emit cancelRequested();
        return true;
    }
    // Tab leaves the edit for the stop after the title (Shift+Tab the one
    // before), as it would from the title itself: the field is no stop of
    // its own.
    if (watched == m_field && m_editing && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            emit commitRequested(m_field->text());
            // The focus goes to the title first because focusNextPrevChild() moves on from the
            // widget that has it; Backtab passes false and so goes backwards.
            setFocus(Qt::TabFocusReason);
            focusNextPrevChild(key == Qt::Key_Tab);
            return true;
        }
    }
    if (watched == m_field)
        commitWhenFocusLeaves(
            event, m_field, this, [this] { return m_editing; },
            [this] { emit commitRequested(m_field->text()); });
    return QWidget::eventFilter(watched, event);
}

void TitleArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateElidedText();
}

} // namespace plimsy
