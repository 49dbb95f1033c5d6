#pragma once

#include <QWidget>

class QLineEdit;

namespace plimsy {

class OutsideClickWatcher;
class WidthLimitValidator;

// "Words by" / "Music by" (and the song's subtitle and artist): a small
// label chip and a field that is read-only until tapped, and commits on
// Enter or a click elsewhere. A credit takes 30 units in a field of its own
// width; a subtitle or an artist a lyric line's width, in a field that
// shares the room it is given.
class CreditRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int chipWidth = 64;
    static constexpr int fieldWidth = 259;

    enum class Kind { Credit, Wide };

    CreditRow(const QString &label, QWidget *parent, Kind kind = Kind::Credit);

    // Shows `text` and the editing state the controller holds.
    void setState(const QString &text, bool editing);
    QString fieldText() const;
    QLineEdit *field() const { return m_field; }

signals:
    void editRequested();
    void commitRequested(const QString &text);
    void cancelRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_field;
    WidthLimitValidator *m_limit;
    OutsideClickWatcher *m_outsideClicks;
    bool m_editing = false;
};

} // namespace plimsy
