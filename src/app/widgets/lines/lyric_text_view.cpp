#include "lyric_text_view.h"

#include <QPainter>

namespace plimsy {

LyricTextView::LyricTextView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lyricText"));
}

void LyricTextView::setText(const QString &text)
{
    if (text == m_rows.text())
        return;
    m_rows.setText(text, m_rows.width());
    update();
}

QPointF LyricTextView::pointOf(qint64 index) const
{
    const LyricRows::Place place = m_rows.placeOf(index);
    return {place.x, double(LyricRows::bandTop(place.row))};
}

void LyricTextView::setLayoutWidth(int width)
{
    m_rows.setText(m_rows.text(), width);
}

void LyricTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    m_rows.draw(&painter, QPointF(0, 0));
}

} // namespace plimsy
