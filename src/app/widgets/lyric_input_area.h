#pragma once

#include <QFrame>

class QLineEdit;
class QToolButton;

namespace plimsy {

struct Theme;

// The bar under the line list for typing new lines: a 70-unit field and a
// round add button. Enter or the button asks to add; the editor decides.
class LyricInputArea : public QFrame
{
    Q_OBJECT

public:
    explicit LyricInputArea(QWidget *parent);

    QLineEdit *field() const { return m_field; }
    void applyTheme(const Theme &theme);

signals:
    void addRequested(const QString &text);

private:
    QLineEdit *m_field;
    QToolButton *m_addButton;
};

} // namespace plimsy
