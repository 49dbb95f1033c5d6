#include "lyric_rows.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLine>

namespace plimsy {

namespace {

// A run without a break opportunity this long makes Qt's own wrapping at
// word boundaries slow: before it breaks anywhere it looks for the word's
// end, scanning the rest of the run for every row (a one-word line of a
// megabyte took minutes). Texts holding one are wrapped here instead.
constexpr qsizetype longRun = 512;

// Where rows may end: the text's line-break opportunities, found once;
// empty when no run between them is long (Qt then wraps as always).
QList<qsizetype> breaksAroundLongRuns(const QString &text)
{
    if (text.size() <= longRun)
        return {};
    QList<qsizetype> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype previous = 0;
    bool longRunSeen = false;
    while (finder.toNextBoundary() != -1) {
        const qsizetype position = finder.position();
        longRunSeen = longRunSeen || position - previous > longRun;
        breaks.append(position);
        previous = position;
    }
    return longRunSeen ? breaks : QList<qsizetype>();
}

// Wraps at word boundaries where a word fits a row, anywhere (between
// grapheme clusters) where it does not. A width of 0 or less (a view not yet
// sized) keeps the text on one row.
void layOut(QTextLayout &layout, const LineMetrics &metrics, const QString &text, double width)
{
    // Qt cuts a single row of a text this long (with a warning): such a
    // text is wrapped at a wide row even before its view has a width.
    constexpr qsizetype longerThanOneRow = 10000;
    constexpr double wideRow = 100000;
    if (width <= 0 && text.size() > longerThanOneRow)
        width = wideRow;
    layout.clearLayout();
    layout.setText(text);
    layout.setFont(metrics.lyricFont());
    // With a long run, Qt breaks anywhere (which is quick) and each row is
    // then taken back to its last break opportunity, as wrapping at word
    // boundaries would have it; a row inside the run keeps the cut.
    const QList<qsizetype> breaks = width > 0 ? breaksAroundLongRuns(text) : QList<qsizetype>();
    QTextOption option;
    option.setWrapMode(width <= 0         ? QTextOption::NoWrap
                       : breaks.isEmpty() ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                          : QTextOption::WrapAnywhere);
    // Laid out as the sheet lays out a line: from the left, right-to-left
    // runs reading right to left inside it, so a chip stands over the
    // letter where the sheet prints its chord.
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const QFontMetricsF font(metrics.lyricFont());
    const double baseline = metrics.chordBandHeight +
                            std::max(0.0, (metrics.textRowHeight - font.height()) / 2) +
                            font.ascent();
    layout.beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        if (width > 0)
            line.setLineWidth(width);
        if (!breaks.isEmpty()) {
            const qsizetype start = line.textStart();
            const qsizetype end = start + line.textLength();
            // The last break opportunity within the row, if the row cut a
            // word that began in it.
            const auto after = std::upper_bound(breaks.cbegin(), breaks.cend(), end);
            if (end < text.size() && after != breaks.cbegin()) {
                const qsizetype lastBreak = *(after - 1);
                if (lastBreak > start && lastBreak < end)
                    line.setNumColumns(int(lastBreak - start), width);
            }
        }
        // Every row's baseline where the lyric font's own would be, centred
        // in its text row: a script set in a taller fallback font (Thai,
        // Devanagari) reaches up into the chord band's room rather than
        // down past the row.
        line.setPosition(QPointF(0, metrics.bandTop(row) + baseline - line.ascent()));
    }
    layout.endLayout();
}

} // namespace

int LyricRows::rowCountFor(const LineMetrics &metrics, const QString &text, double width)
{
    if (text.isEmpty())
        return 0;
    QTextLayout layout;
    layOut(layout, metrics, text, width);
    return layout.lineCount();
}

double LyricRows::naturalWidth(const LineMetrics &metrics, const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextLayout layout;
    layOut(layout, metrics, text, 0);
    return layout.lineAt(0).naturalTextWidth();
}

void LyricRows::setMetrics(const LineMetrics &metrics)
{
    if (&metrics == m_metrics)
        return;
    m_metrics = &metrics;
    if (!m_text.isEmpty())
        layOut(m_layout, metrics, m_text, m_width);
}

void LyricRows::setText(const QString &text, double width)
{
    if (text == m_text && width == m_width && (m_layout.lineCount() > 0 || text.isEmpty()))
        return;
    m_text = text;
    m_width = width;
    if (text.isEmpty())
        m_layout.clearLayout();
    else
        layOut(m_layout, *m_metrics, text, width);
}

int LyricRows::rowAt(double y) const
{
    const int last = std::max(rowCount() - 1, 0);
    if (!std::isfinite(y))
        return 0;
    return std::clamp(int(std::floor(y / m_metrics->rowPitch())), 0, last);
}

LyricRows::Place LyricRows::placeOf(qint64 index) const
{
    const qsizetype length = m_text.size();
    if (length == 0 || rowCount() == 0)
        return {};
    const int position = int(std::clamp<qint64>(index, 0, length));
    if (position == length) {
        const QTextLine last = m_layout.lineAt(rowCount() - 1);
        return {rowCount() - 1, last.cursorToX(position)};
    }
    const QTextLine line = m_layout.lineForTextPosition(position);
    if (!line.isValid())
        return {};
    // The left edge of the character's cluster box, as the sheet places a
    // chord: in right-to-left text that is the trailing edge, not the
    // leading one where the cursor would stand.
    int leading = position;
    int trailing = position;
    const double leadingX = line.cursorToX(&leading, QTextLine::Leading);
    const double trailingX = line.cursorToX(&trailing, QTextLine::Trailing);
    return {line.lineNumber(), std::min(leadingX, trailingX)};
}

LyricRows::RowSpan LyricRows::spanAt(double y) const
{
    RowSpan span;
    span.line = m_layout.lineAt(rowAt(y));
    span.first = span.line.textStart();
    span.last = span.first + span.line.textLength();
    // A row that wraps ends at its last character: the boundary after it
    // is the next row's first character.
    if (span.line.lineNumber() < rowCount() - 1 && span.last > span.first)
        span.last = m_layout.previousCursorPosition(span.last);
    return span;
}

qint64 LyricRows::characterAt(QPointF point) const
{
    if (m_text.isEmpty() || rowCount() == 0)
        return 0;
    const RowSpan span = spanAt(point.y());
    const QTextLine &line = span.line;
    const int length = int(m_text.size());
    if (line.lineNumber() == rowCount() - 1) {
        // Beyond the last character, on the side where the text ends: the
        // position after it.
        const int lastStart = m_layout.previousCursorPosition(length);
        const double lastX = line.cursorToX(lastStart);
        const double endX = line.cursorToX(length);
        const bool endsLeft = endX < lastX;
        if ((!endsLeft && point.x() >= endX) || (endsLeft && point.x() <= endX))
            return length;
    }
    const int last = std::max(span.first, std::min(span.last, length - 1));
    int position = line.xToCursor(point.x(), QTextLine::CursorOnCharacter);
    // Qt shares a conjunct's width among its characters: the drop goes to
    // the start of the cluster, which is what the reader sees as one.
    if (!m_layout.isValidCursorPosition(position))
        position = m_layout.previousCursorPosition(position);
    return std::clamp(position, span.first, last);
}

qint64 LyricRows::indexAtOrBefore(QPointF point) const
{
    if (m_text.isEmpty() || rowCount() == 0)
        return 0;
    const RowSpan span = spanAt(point.y());
    const QTextLine &line = span.line;
    const int start = span.first;
    const int end = span.last;
    const double x = std::clamp(point.x(), 0.0, std::max(m_width, line.naturalTextWidth()));
    // The largest position in the row whose caret is not right of x.
    int low = start;
    int high = end;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        const double caret = line.cursorToX(middle);
        if (std::isnan(caret) || caret > x)
            high = middle - 1;
        else
            low = middle;
    }
    return low;
}

void LyricRows::draw(QPainter *painter, QPointF origin) const
{
    m_layout.draw(painter, origin);
}

} // namespace plimsy
