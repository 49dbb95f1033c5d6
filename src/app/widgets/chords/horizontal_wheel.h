#pragma once

#include <QObject>

class QAbstractScrollArea;

namespace plimsy {

// Lets a plain vertical mouse wheel move a row that scrolls only sideways
// (the chord builder's selector rows, the palette): most mice have no
// horizontal wheel.
class HorizontalWheel : public QObject
{
    Q_OBJECT

public:
    static void install(QAbstractScrollArea *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit HorizontalWheel(QAbstractScrollArea *area);
    QAbstractScrollArea *m_area;
};

} // namespace plimsy
