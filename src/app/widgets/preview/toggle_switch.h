#pragma once

#include <QAbstractButton>
#include <QColor>

namespace plimsy {

// An on/off switch (Qt Widgets has none): a rounded track with a round
// thumb, 36 by 20. On: thumb in the primary colour on the primary colour
// at 50 %; off: a grey thumb on a faint track.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget *parent);
    void setColors(const QColor &primary, const QColor &offTrack, const QColor &offThumb);
    QSize sizeHint() const override { return {36, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_primary;
    QColor m_offTrack;
    QColor m_offThumb;
};

} // namespace plimsy
