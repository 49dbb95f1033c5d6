#pragma once

#include "model/song_section.h"

#include <functional>
#include <QWidget>

class QLineEdit;
class QMenu;
class QToolButton;

namespace plimsy {

class WidthLimitValidator;

// The head of a section in the line list, above its first line: the kind
// (a chip whose menu changes it), the label printed over the section (a
// field: a click edits it, Enter or leaving it keeps the text, Escape
// takes it back) and a menu of what can be done to the section as a whole.
class SectionHeader : public QWidget
{
    Q_OBJECT

public:
    enum class Command { ChooseLines, MoveUp, MoveDown, Duplicate, Copy, Delete, Dissolve };

    explicit SectionHeader(QWidget *parent);

    // The commands on a section as a whole, as menu entries.
    // `available` says, as the menu opens, whether a command can be done.
    static void addCommands(QMenu *menu, const std::function<void(Command)> &run,
                            const std::function<bool(Command)> &available);

    void bind(int line, const SectionStart &start);
    int line() const { return m_line; }
    // The label is being typed: the header stays while its line scrolls off.
    bool isBusy() const;
    QLineEdit *labelField() const { return m_label; }
    QToolButton *kindButton() const { return m_kind; }
    QMenu *actionsMenu() const { return m_actionsMenu; }

signals:
    void kindChosen(int line, SectionKind kind);
    void labelCommitted(int line, const QString &label);
    void commandChosen(int line, SectionHeader::Command command);
    // The menu opens: which commands can be done now.
    void availabilityWanted(int line, SectionHeader::Command command, bool *available);
    // Enter or Escape in the label: the keyboard goes back to the lines.
    void labelLeft();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();

    int m_line = -1;
    SectionStart m_start;
    QToolButton *m_kind;
    QMenu *m_kindMenu;
    QLineEdit *m_label;
    WidthLimitValidator *m_limit;
    QToolButton *m_actions;
    QMenu *m_actionsMenu;
};

} // namespace plimsy
