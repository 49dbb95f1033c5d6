/*
 * Lays the text out as a single unwrapped line and uses that one layout both for painting and for
 * turning indices into x positions and back, so answers match what is drawn. relayout() has to run
 * after each change of m_text; the constructor runs it too, so the layout is set up before the
 * first text arrives.
 */
#include "lyric_text_view.h"

#include "theme/theme.h"

#include <cmath>
#include <QEvent>
#include <QPainter>
#include <QTextLine>

namespace plimsy {

QFont LyricTextView::lyricFont()
{
    QFont font(Theme::lyricFontFamily);
    font.setPixelSize(fontPixelSize);
    return font;
}

LyricTextView::LyricTextView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lyricText"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    relayout();
}

void LyricTextView::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    relayout();
    update();
}

void LyricTextView::relayout()
{
    m_layout.clearLayout();
    m_layout.setText(m_text);
    m_layout.setFont(lyricFont());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    QTextLine line = m_layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, (sizeHint().height() - line.height()) / 2));
    m_layout.endLayout();
}

double LyricTextView::xForIndex(qint64 index) const
{
    const QTextLine line = m_layout.lineAt(0);
    if (!line.isValid())
        return 0;
    const int position = int(std::clamp<qint64>(index, 0, m_text.size()));
    return line.cursorToX(position);
}

qint64 LyricTextView::nearestIndex(double x) const
{
    const QTextLine line = m_layout.lineAt(0);
    if (!line.isValid() || m_text.isEmpty())
        return 0;
    return std::clamp<qint64>(line.xToCursor(x, QTextLine::CursorBetweenCharacters), 0,
                              m_text.size());
}

qint64 LyricTextView::indexAtOrBefore(double x) const
{
    const QTextLine line = m_layout.lineAt(0);
    if (!line.isValid() || m_text.isEmpty())
        return 0;
    // A pointer beyond either side of the widget counts as standing on that edge.
    x = std::clamp(x, 0.0, double(width()));
    // The largest position whose caret is not right of x.
    qint64 low = 0;
    qint64 high = m_text.size();
    while (low < high) {
        // Rounding up keeps the loop moving: with low 2 and high 3, rounding down would try 2 for
        // ever. For carets at 0, 10, 20 and 30 and x = 25, it tries 2 (20 fits), then 3 (30 does
        // not), and returns 2.
        const qint64 middle = (low + high + 1) / 2;
        const double caret = line.cursorToX(int(middle));
        if (std::isnan(caret) || caret > x)
            high = middle - 1;
        else
            low = middle;
    }
    return low;
}

QSize LyricTextView::sizeHint() const
{
    return {200, int(std::ceil(fontPixelSize * lineHeightFactor))};
}

void LyricTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    m_layout.draw(&painter, QPointF(0, 0));
}

} // namespace plimsy
