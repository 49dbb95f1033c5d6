#pragma once

#include <QObject>

class QWidget;

namespace plimsy {

// Keeps a top-level widget (dialog, popup menu) clipped to rounded corners.
// A mask works without a compositor, where translucent corners show black.
class RoundedMask : public QObject
{
    Q_OBJECT

public:
    static void install(QWidget *widget, int radius);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RoundedMask(QWidget *widget, int radius);
    int m_radius;
};

} // namespace plimsy
