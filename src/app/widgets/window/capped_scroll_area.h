#pragma once

#include <QScrollArea>

namespace plimsy {

// Holds a panel at its own height, but never more than a share of the
// height of the column it stands in: on a small screen (or at a large
// scale) the panel scrolls and what is above it keeps its room.
class CappedScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    // `share` of the parent's height, 0 to 1.
    CappedScrollArea(QWidget *panel, double share, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitHeight();

    double m_share;
};

} // namespace plimsy
