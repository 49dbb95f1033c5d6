#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

namespace plimsy {

struct Theme;

// The bar under the line list for typing new lines: a field with its unit
// counter ("12 / 70", shown while there is text, marked at the limit; past
// it "85 / 70 · Enter adds this as 2 lines") and a round add button. Enter or the button asks to
// add; the editor decides. A heading typed ("[Chorus]") waits as a chip before the field for the
// line that starts its section.
class LyricInputArea : public QFrame
{
    Q_OBJECT

public:
    explicit LyricInputArea(QWidget *parent);

    QLineEdit *field() const { return m_field; }
    QLabel *counter() const { return m_counter; }
    // The section the next line starts ("Chorus"), shown before the field
    // with a way to drop it; empty: none.
    void setPendingSection(const QString &title);
    QToolButton *pendingSectionChip() const { return m_pendingSection; }
    void applyTheme(const Theme &theme);

signals:
    void addRequested(const QString &text);
    void pendingSectionDropped();

private:
    void updateCounter();

    QLineEdit *m_field;
    QLabel *m_counter;
    QToolButton *m_addButton;
    QToolButton *m_pendingSection;
};

} // namespace plimsy
