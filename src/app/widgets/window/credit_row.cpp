/*
 * Shows a label beside a line edit that is either resting (read-only) or being edited, and leaves
 * the choice to its owner. On the resting field a press, Enter or F2 emits editRequested(); during
 * an edit Enter or a press elsewhere emits commitRequested() and Escape cancelRequested(). None of
 * these signals changes the row: the owner answers through setState(), which sets m_editing
 * together with the read-only flag, focus policy, style and outside-click watcher.
 */
#include "credit_row.h"

#include "outside_click_watcher.h"
#include "text/lyric_width_formatter.h"
#include "widgets/lines/focus_leave_commit.h"
#include "widgets/lines/width_limit_validator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace plimsy {

CreditRow::CreditRow(const QString &label, QWidget *parent, Kind kind) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    auto *chip = new QLabel(label, this);
    chip->setObjectName(QStringLiteral("creditChip"));
    chip->setAlignment(Qt::AlignCenter);
    chip->setFixedWidth(chipWidth);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("creditEdit"));
    m_field->setPlaceholderText(label);
    if (kind == Kind::Credit) {
        m_field->setFixedWidth(fieldWidth);
    } else {
        m_field->setMinimumWidth(40);
        m_field->setMaximumWidth(fieldWidth);
    }
    m_limit = new WidthLimitValidator(kind == Kind::Credit ? LyricWidthFormatter::creditLimit
                                                           : LyricWidthFormatter::lyricLimit,
                                      m_field);
    m_field->installEventFilter(this);
    layout->addWidget(chip);
    layout->addWidget(m_field, 1);
    if (kind == Kind::Wide)
        layout->addStretch(0);

    m_outsideClicks =
        new OutsideClickWatcher(m_field, [this] { emit commitRequested(m_field->text()); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_editing)
            emit commitRequested(m_field->text());
    });
    // Comes last because setState() uses both m_limit and m_outsideClicks, which must exist by
    // then.
    setState(QString(), false);
}

QString CreditRow::fieldText() const
{
    return m_field->text();
}

void CreditRow::setState(const QString &text, bool editing)
{
    // A credit longer than the limit (from a file) shows whole; edits must
    // bring it within the limit.
    m_limit->setProgramText(text);
    // A text wider than its field shows its beginning until edited.
    if (!editing)
        m_field->setCursorPosition(0);
    // Compared before m_editing is overwritten: only the step from resting to editing takes the
    // focus, so a repeated setState() during an edit does not.
    const bool started = editing && !m_editing;
    m_editing = editing;
    m_field->setReadOnly(!editing);
    // Reached by Tab while read-only; Enter or F2 then starts the edit.
    m_field->setFocusPolicy(editing ? Qt::StrongFocus : Qt::TabFocus);
    m_field->setProperty("editing", editing);
    // A style sheet rule that tests the "editing" property is matched again only when the widget
    // is polished anew.
    m_field->style()->unpolish(m_field);
    m_field->style()->polish(m_field);
    m_outsideClicks->setActive(editing);
    if (started)
        m_field->setFocus(Qt::MouseFocusReason);
    else if (!editing && m_field->hasFocus())
        m_field->clearFocus();
}

bool CreditRow::eventFilter(QObject *watched, QEvent *event)
{
    // The press is swallowed, so the line edit does not act on it; the edit begins once the owner
    // calls setState() with editing true.
    if (watched == m_field && !m_editing && event->type() == QEvent::MouseButtonPress) {
        emit editRequested();
        return true;
    }
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (!m_editing && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2)) {
            emit editRequested();
            return true;
        }
        if (m_editing && key == Qt::Key_Escape) {
            emit cancelRequested();
            return true;
        }
    }
    // The editing test is a lambda because it must read m_editing when it is called; setState()
    // has already cleared it before clearFocus() runs.
    if (watched == m_field)
        commitWhenFocusLeaves(
            event, m_field, this, [this] { return m_editing; },
            [this] { emit commitRequested(m_field->text()); });
    return QWidget::eventFilter(watched, event);
}

} // namespace plimsy
