#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedLayout;

namespace plimsy {

class OutsideClickWatcher;

// The song title in the app bar: the title (or the placeholder "Title")
// until tapped, then a field that commits on Enter, a click elsewhere or
// the focus leaving it; Escape alone cancels.
class TitleArea : public QWidget
{
    Q_OBJECT

public:
    explicit TitleArea(QWidget *parent);

    void setState(const QString &title, bool editing);
    QString fieldText() const;

signals:
    void editRequested();
    void commitRequested(const QString &text);
    void cancelRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateElidedText();

    QStackedLayout *m_stack;
    QLabel *m_text;
    QLineEdit *m_field;
    OutsideClickWatcher *m_outsideClicks;
    QString m_title;
    bool m_editing = false;
};

} // namespace plimsy
