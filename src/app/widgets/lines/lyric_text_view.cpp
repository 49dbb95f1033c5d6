#include "lyric_text_view.h"

#include <algorithm>
#include <QPainter>

namespace plimsy {

LyricTextView::LyricTextView(const LineMetrics &metrics, QWidget *parent)
    : QWidget(parent), m_rows(metrics)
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
    return {place.x, double(m_rows.bandTop(place.row))};
}

void LyricTextView::setLayoutWidth(int width)
{
    m_rows.setText(m_rows.text(), width);
}

void LyricTextView::setLook(bool slanted, bool boxed)
{
    if (slanted == m_slanted && boxed == m_boxed)
        return;
    m_slanted = slanted;
    m_boxed = boxed;
    update();
}

void LyricTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::Text);
    const LineMetrics &metrics = m_rows.metrics();
    if (m_boxed) {
        // Round the text of each row, below its chord band.
        painter.setPen(QPen(text, 1));
        for (int row = 0; row < m_rows.rowCount(); ++row) {
            // The text's own width (the end of a right-to-left text lies at
            // its left); a wrapped text's rows take the whole width.
            const double right =
                m_rows.rowCount() == 1
                    ? std::min(LyricRows::naturalWidth(metrics, m_rows.text()), m_rows.width())
                    : m_rows.width();
            painter.drawRect(QRectF(0.5, metrics.bandTop(row) + metrics.chordBandHeight + 1.5,
                                    right + 4, metrics.textRowHeight - 3));
        }
    }
    if (m_slanted) {
        // Slanted about the middle of the first row's text, as the sheet
        // slants its comments.
        const double middle = metrics.chordBandHeight + metrics.textRowHeight / 2.0;
        painter.setTransform(QTransform(1, 0, -0.2, 1, 0.2 * middle, 0), true);
    }
    painter.setPen(text);
    m_rows.draw(&painter, QPointF(0, 0));
}

} // namespace plimsy
