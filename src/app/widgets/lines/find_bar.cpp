/*
 * Passes what is typed and clicked on to FindReplace, which does the searching, and shows what
 * comes back. Pattern and switches are sent on as they change; matchesChanged leads to
 * updateCount, which sets the counter's text and turns the buttons on or off. Closing clears the
 * search but not the pattern field, so that opening can search for the same text again. Keys are
 * handled in the event filter, with an Escape action for the whole bar beside it.
 */
#include "find_bar.h"

#include "find_replace.h"
#include "theme/theme.h"
#include "widgets/window/icon_factory.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace plimsy {

namespace {

QToolButton *textButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("findButton"));
    button->setText(text);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QToolButton *optionButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = textButton(text, parent);
    // Replaces the object name given by textButton, so a style sheet can tell the switches from
    // the plain buttons.
    button->setObjectName(QStringLiteral("findOption"));
    button->setCheckable(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    return button;
}

QToolButton *iconButton(const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("findIconButton"));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIconSize(QSize(18, 18));
    return button;
}

} // namespace

FindBar::FindBar(FindReplace &find, QWidget *parent) : QFrame(parent), m_find(find)
{
    setObjectName(QStringLiteral("findBar"));
    setAttribute(Qt::WA_StyledBackground);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(12, 6, 8, 6);
    rows->setSpacing(4);

    auto *findRow = new QHBoxLayout;
    findRow->setSpacing(4);
    m_pattern = new QLineEdit(this);
    m_pattern->setObjectName(QStringLiteral("findField"));
    m_pattern->setPlaceholderText(QStringLiteral("Find in lyrics and chords"));
    m_pattern->setAccessibleName(QStringLiteral("Find"));
    m_pattern->setClearButtonEnabled(true);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("findCount"));
    m_previous = iconButton(QStringLiteral("Previous match (Shift+Enter)"), this);
    m_next = iconButton(QStringLiteral("Next match (Enter)"), this);
    // Two small switches, as editors draw them, so the pattern keeps its
    // room in a narrow window.
    m_matchCase = optionButton(QStringLiteral("Aa"), QStringLiteral("Match case"), this);
    m_wholeWords = optionButton(QStringLiteral("Word"), QStringLiteral("Whole words"), this);
    m_close = iconButton(QStringLiteral("Close (Escape)"), this);
    findRow->addWidget(m_pattern, 1);
    findRow->addWidget(m_count);
    findRow->addWidget(m_previous);
    findRow->addWidget(m_next);
    findRow->addWidget(m_matchCase);
    findRow->addWidget(m_wholeWords);
    findRow->addWidget(m_close);
    rows->addLayout(findRow);

    // The second row is a widget of its own, not just a layout, so one setVisible call shows or
    // hides all of it.
    m_replaceRow = new QWidget(this);
    auto *replaceRow = new QHBoxLayout(m_replaceRow);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    replaceRow->setSpacing(4);
    m_replacement = new QLineEdit(m_replaceRow);
    m_replacement->setObjectName(QStringLiteral("findField"));
    m_replacement->setPlaceholderText(QStringLiteral("Replace with"));
    m_replacement->setAccessibleName(QStringLiteral("Replace with"));
    m_replace = textButton(QStringLiteral("Replace"), m_replaceRow);
    m_replaceAll = textButton(QStringLiteral("Replace All"), m_replaceRow);
    replaceRow->addWidget(m_replacement, 1);
    replaceRow->addWidget(m_replace);
    replaceRow->addWidget(m_replaceAll);
    rows->addWidget(m_replaceRow);

    for (QWidget *field :
         {static_cast<QWidget *>(m_pattern), static_cast<QWidget *>(m_replacement)})
        field->installEventFilter(this);
    // The bar filters its own events as well: a key press that a focused child ignores is passed
    // up to its parent and gets the same Enter and Escape handling here.
    installEventFilter(this);

    connect(m_pattern, &QLineEdit::textChanged, &m_find, &FindReplace::setPattern);
    connect(m_matchCase, &QToolButton::toggled, this, &FindBar::updateOptions);
    connect(m_wholeWords, &QToolButton::toggled, this, &FindBar::updateOptions);
    // The start line is read at the click, not when connecting, so a later setStartLine takes
    // effect.
    connect(m_next, &QToolButton::clicked, this, [this] { m_find.findNext(m_startLine); });
    connect(m_previous, &QToolButton::clicked, this, [this] { m_find.findPrevious(m_startLine); });
    connect(m_replace, &QToolButton::clicked, this,
            [this] { m_find.replaceCurrent(m_replacement->text()); });
    connect(m_replaceAll, &QToolButton::clicked, this, [this] {
        const int count = m_find.replaceAll(m_replacement->text());
        // Written after replaceAll has returned, so an updateCount run during that call can't
        // cover the result.
        m_count->setText(count == 1 ? QStringLiteral("1 replaced")
                                    : QStringLiteral("%1 replaced").arg(count));
        // The button is off now that nothing matches: the keyboard stays in
        // the bar rather than falling to whatever comes next.
        if (!m_replaceAll->isEnabled())
            m_replacement->setFocus(Qt::OtherFocusReason);
    });
    connect(m_close, &QToolButton::clicked, this, &FindBar::close);
    // Escape closes the bar from any of its parts, a button or a box too.
    auto *escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // Limits the shortcut to times when the focus is in the bar or one of its children, leaving
    // Escape free for the rest of the window.
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QAction::triggered, this, &FindBar::close);
    addAction(escape);
    connect(&m_find, &FindReplace::matchesChanged, this, &FindBar::updateCount);
    hide();
}

void FindBar::open(bool replacing)
{
    // Must come before show(), as isVisible() still tells here whether the bar was already open.
    // Asking for plain find in an open bar keeps a replace row that is in view; in a closed bar it
    // hides the row.
    m_replaceRow->setVisible(replacing || m_replaceRow->isVisible() && isVisible());
    show();
    // The pattern kept from the last time is searched again.
    m_find.setPattern(m_pattern->text());
    // Brings the label up to date even if setPattern signals no change, for instance when it still
    // reads "3 replaced".
    updateCount();
    m_pattern->setFocus(Qt::ShortcutFocusReason);
    m_pattern->selectAll();
}

void FindBar::close()
{
    // No matches are looked for while the bar is closed.
    m_find.setPattern(QString());
    hide();
    emit closed();
}

void FindBar::updateOptions()
{
    // The order counts: match case first, whole words second.
    m_find.setOptions({m_matchCase->isChecked(), m_wholeWords->isChecked()});
}

// Tells four states apart: no pattern (empty label), no matches, matches without a current one
// (the total alone), and a current match. current() counts from 0 and is negative for none, so 1
// out of 5 matches reads "2 of 5".
void FindBar::updateCount()
{
    const qsizetype total = m_find.matches().size();
    const bool searching = !m_pattern->text().isEmpty();
    if (!searching)
        m_count->clear();
    else if (total == 0)
        m_count->setText(QStringLiteral("No matches"));
    else if (m_find.current() < 0)
        m_count->setText(total == 1 ? QStringLiteral("1 match")
                                    : QStringLiteral("%1 matches").arg(total));
    else
        m_count->setText(QStringLiteral("%1 of %2").arg(m_find.current() + 1).arg(total));
    // A style sheet rule that depends on a property isn't worked out again when the property
    // changes, hence the unpolish and polish. The comparison saves that work while the state stays
    // the same; a property not yet set reads as false.
    if (m_count->property("none").toBool() != (searching && total == 0)) {
        m_count->setProperty("none", searching && total == 0);
        m_count->style()->unpolish(m_count);
        m_count->style()->polish(m_count);
    }
    for (QWidget *button :
         {static_cast<QWidget *>(m_previous), static_cast<QWidget *>(m_next),
          static_cast<QWidget *>(m_replace), static_cast<QWidget *>(m_replaceAll)})
        button->setEnabled(total > 0);
}

// Sees the keys of both fields before the fields do; returning true keeps the key from going any
// further. Enter in the replacement field replaces the current match, with or without Shift, and
// anywhere else it steps through the matches.
bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // Return is the main key, Enter the one on the number pad.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_replacement)
                m_find.replaceCurrent(m_replacement->text());
            else if (key->modifiers() & Qt::ShiftModifier)
                m_find.findPrevious(m_startLine);
            else
                m_find.findNext(m_startLine);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

QList<QWidget *> FindBar::tabStops() const
{
    // Follows the layout, first row left to right and then the second, so it must change along
    // with the rows built in the constructor.
    return {m_pattern, m_previous,    m_next,    m_matchCase, m_wholeWords,
            m_close,   m_replacement, m_replace, m_replaceAll};
}

void FindBar::applyTheme(const Theme &theme)
{
    // The colour is drawn into the icons, so they have to be made anew for each theme. The size
    // matches the icon size set in iconButton.
    m_previous->setIcon(IconFactory::icon(QStringLiteral("expand_less"), theme.onSurface, 18));
    m_next->setIcon(IconFactory::icon(QStringLiteral("expand_more"), theme.onSurface, 18));
    m_close->setIcon(IconFactory::icon(QStringLiteral("close"), theme.onSurface, 18));
}

} // namespace plimsy
