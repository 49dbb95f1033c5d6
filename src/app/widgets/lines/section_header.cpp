/*
 * Builds and runs the widget over a section's first line: a button that picks the kind, a field
 * for the label and a menu of commands. bind() fills it with a line number and the section's saved
 * state. The signals that carry a line read m_line at the moment they are sent, so one header can
 * serve one section after another with the same connections. Nothing here changes the song itself:
 * a choice or a typed label goes out as a signal, and the saved state comes back through the next
 * bind().
 */
#include "section_header.h"

#include "width_limit_validator.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace plimsy {

namespace {

constexpr SectionKind menuKinds[] = {
    SectionKind::Verse, SectionKind::Chorus, SectionKind::PreChorus,    SectionKind::Bridge,
    SectionKind::Intro, SectionKind::Outro,  SectionKind::Instrumental, SectionKind::Tab,
    SectionKind::Grid,  SectionKind::Custom};

// A label is a line of the sheet: it is held to a lyric line's width.
constexpr int labelUnits = 70;

} // namespace

SectionHeader::SectionHeader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sectionHeader"));

    m_kind = new QToolButton(this);
    m_kind->setObjectName(QStringLiteral("sectionKind"));
    m_kind->setPopupMode(QToolButton::InstantPopup);
    m_kind->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_kind->setFocusPolicy(Qt::ClickFocus);
    m_kind->setToolTip(QStringLiteral("Kind of section"));
    m_kindMenu = new QMenu(m_kind);
    for (SectionKind kind : menuKinds) {
        QAction *action = m_kindMenu->addAction(sectionKindTitle(kind));
        action->setCheckable(true);
        // bind() compares this number with the saved kind to decide which entry is ticked.
        action->setData(int(kind));
        connect(action, &QAction::triggered, this, [this, kind] { emit kindChosen(m_line, kind); });
    }
    m_kind->setMenu(m_kindMenu);

    m_label = new QLineEdit(this);
    m_label->setObjectName(QStringLiteral("sectionLabel"));
    m_label->setPlaceholderText(QStringLiteral("Add a label"));
    m_label->setToolTip(QStringLiteral("Printed over the section"));
    m_label->setFrame(false);
    // Reached by a click or the line's menu ("Edit Label"), not by Tab: the
    // list's own keys walk the lines.
    m_label->setFocusPolicy(Qt::ClickFocus);
    m_limit = new WidthLimitValidator(labelUnits, m_label);
    // The filter sees a key before the field does, which lets eventFilter() take Enter and Escape
    // away from it.
    m_label->installEventFilter(this);
    // Covers leaving the field by a click elsewhere, since Enter is handled in eventFilter().
    // m_line is -1 until the first bind(), and a label equal to the saved one is not sent, so
    // clicking in and out makes no edit.
    connect(m_label, &QLineEdit::editingFinished, this, [this] {
        if (m_line >= 0 && m_label->text() != m_start.label)
            emit labelCommitted(m_line, m_label->text());
    });

    m_actions = new QToolButton(this);
    m_actions->setObjectName(QStringLiteral("sectionActions"));
    m_actions->setText(QStringLiteral("\u22EF"));
    m_actions->setToolTip(QStringLiteral("Section"));
    m_actions->setPopupMode(QToolButton::InstantPopup);
    m_actions->setFocusPolicy(Qt::ClickFocus);
    m_actionsMenu = new QMenu(m_actions);
    m_actionsMenu->setObjectName(QStringLiteral("sectionMenu"));
    addCommands(
        m_actionsMenu, [this](Command command) { emit commandChosen(m_line, command); },
        [this](Command command) {
            bool available = true;
            // The answer comes back through the pointer to a local variable, so the slot has to
            // run before emit returns, as a direct connection does. With no slot connected the
            // command stays available.
            emit availabilityWanted(m_line, command, &available);
            return available;
        });
    m_actions->setMenu(m_actionsMenu);
    placeParts();
}

// Both callables are copied into the menu's connections and run long after this call returns, so
// whatever they refer to must live as long as the menu. The menu is also the context of the
// connections, which end with it.
void SectionHeader::addCommands(QMenu *menu, const std::function<void(Command)> &run,
                                const std::function<bool(Command)> &available)
{
    // Asked again at each opening, because moving or editing lines changes what can be done. Each
    // entry that is not a separator is read as a Command through its data, so an entry in such a
    // menu needs that number.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, available] {
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                action->setEnabled(available(Command(action->data().toInt())));
        }
    });
    const std::pair<Command, const char *> commands[] = {
        {Command::ChooseLines, "Choose Its Lines"},
        {Command::MoveUp, "Move Section Up"},
        {Command::MoveDown, "Move Section Down"},
        {Command::Duplicate, "Duplicate Section"},
        {Command::Copy, "Copy Section"},
        {Command::Delete, "Delete Section"},
        {Command::Dissolve, "Keep Lines, Drop Section"}};
    // The order of the table is the order of the menu. The separators make three groups: choosing
    // and moving, then duplicate, copy and delete, then dissolving alone.
    for (const auto &[command, text] : commands) {
        if (command == Command::Dissolve || command == Command::Duplicate)
            menu->addSeparator();
        QAction *action = menu->addAction(QString::fromLatin1(text));
        action->setData(int(command));
        QObject::connect(action, &QAction::triggered, menu,
                         [run, command = command] { run(command); });
    }
}

// Safe to call again for the same line while the user works in it: m_start takes the new state
// even when the typed text is left alone, so Escape goes back to the latest saved label.
void SectionHeader::bind(int line, const SectionStart &start)
{
    // Compared before m_line is overwritten; afterwards the two would always be equal.
    const bool sameLine = line == m_line;
    m_line = line;
    m_start = start;
    m_kind->setText(sectionKindTitle(start.kind) + QStringLiteral("  \u25BE"));
    m_kind->setAccessibleName(QStringLiteral("Section kind: ") + sectionKindTitle(start.kind));
    for (QAction *action : m_kindMenu->actions())
        action->setChecked(action->data().toInt() == int(start.kind));
    // A label being typed is the user's until they leave it.
    if (!(sameLine && m_label->hasFocus()))
        m_limit->setProgramText(start.label);
    // The title of another kind can change the button's width, and the label starts where the
    // button ends.
    placeParts();
}

// An open menu counts as well as a focused label: its entries act on m_line, so a header reused
// for another section meanwhile would send the choice to the wrong one.
bool SectionHeader::isBusy() const
{
    return m_label->hasFocus() || m_kindMenu->isVisible() || m_actionsMenu->isVisible();
}

bool SectionHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_label || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        // The saved label goes back in before the focus moves, so that leaving the field finds
        // nothing to commit.
        m_limit->setProgramText(m_start.label);
        emit labelLeft();
        return true;
    }
    // Taken here: a field passes Enter on, and the list would open its line.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_line >= 0 && m_label->text() != m_start.label)
            emit labelCommitted(m_line, m_label->text());
        emit labelLeft();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SectionHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

// The kind button sits at the left, the actions button in the last 30 pixels, and the label takes
// what is between. At a width of 400 with a kind button of 64, the label runs from 74 to 360, ten
// pixels short of the actions button at 370. At a width of 100 the sum gives -14, which is held at
// 0.
void SectionHeader::placeParts()
{
    const int buttonHeight = 24;
    const int top = (height() - buttonHeight) / 2;
    m_kind->adjustSize();
    const int kindWidth = std::max(m_kind->sizeHint().width(), 64);
    m_kind->setGeometry(0, top, kindWidth, buttonHeight);
    m_actions->setGeometry(width() - 30, top, 30, buttonHeight);
    const int labelLeft = kindWidth + 10;
    m_label->setGeometry(labelLeft, top, std::max(0, width() - labelLeft - 40), buttonHeight);
}

} // namespace plimsy
