#include "lyric_rows.h"

#include "theme/theme.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLine>

namespace plimsy {

namespace {

// A run without a break opportunity this long is cut into rows here: Qt
// looks for a word's end before it breaks anywhere, scanning the whole
// rest of the run for every row (a one-word line of a megabyte took
// minutes). Shorter texts are left to Qt entirely.
constexpr qsizetype longRun = 512;

// Where each row may end: the text's line-break opportunities, found once.
QList<qsizetype> breakOpportunities(const QString &text)
{
    QList<qsizetype> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    while (finder.toNextBoundary() != -1)
        breaks.append(finder.position());
    return breaks;
}

// How many code units of whole graphemes from `start` fit in `width` (at
// least one grapheme): measured grapheme by grapheme, each kind once.
int unitsThatFit(const QString &text, qsizetype start, double width, const QFontMetricsF &metrics,
                 QTextBoundaryFinder &graphemes, QHash<QString, double> &advances)
{
    graphemes.setPosition(start);
    double used = 0;
    qsizetype end = start;
    while (graphemes.toNextBoundary() != -1) {
        const qsizetype next = graphemes.position();
        const QString cluster = text.mid(end, next - end);
        auto found = advances.find(cluster);
        if (found == advances.end())
            found = advances.insert(cluster, metrics.horizontalAdvance(cluster));
        if (end > start && used + *found > width)
            break;
        used += *found;
        end = next;
    }
    return int(end - start);
}

// Wraps at word boundaries where a word fits a row, anywhere (between
// grapheme clusters) where it does not. A width of 0 or less (a view not yet
// sized) keeps the text on one row.
void layOut(QTextLayout &layout, const QString &text, double width)
{
    // Qt cuts a single row of a text this long (with a warning): such a
    // text is wrapped at a wide row even before its view has a width.
    constexpr qsizetype longerThanOneRow = 10000;
    constexpr double wideRow = 100000;
    if (width <= 0 && text.size() > longerThanOneRow)
        width = wideRow;
    layout.clearLayout();
    layout.setText(text);
    layout.setFont(LyricRows::font());
    QTextOption option;
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Laid out as the sheet lays out a line: from the left, right-to-left
    // runs reading right to left inside it, so a chip stands over the
    // letter where the sheet prints its chord.
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const bool mayHoldLongRuns = width > 0 && text.size() > longRun;
    const QList<qsizetype> breaks = mayHoldLongRuns ? breakOpportunities(text) : QList<qsizetype>();
    const QFontMetricsF metrics(LyricRows::font());
    QHash<QString, double> advances;
    // Made once: each finder reads the whole text when it is made.
    QTextBoundaryFinder graphemes = mayHoldLongRuns
                                        ? QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text)
                                        : QTextBoundaryFinder();
    qsizetype nextBreak = 0; // index into `breaks`
    layout.beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        if (mayHoldLongRuns) {
            const qsizetype start = line.textStart();
            while (nextBreak < breaks.size() && breaks[nextBreak] <= start)
                ++nextBreak;
            const qsizetype runEnd = nextBreak < breaks.size() ? breaks[nextBreak] : text.size();
            if (runEnd - start > longRun) {
                line.setNumColumns(unitsThatFit(text, start, width, metrics, graphemes, advances),
                                   width);
            } else {
                line.setLineWidth(width);
            }
        } else if (width > 0) {
            line.setLineWidth(width);
        }
        const double inset = std::max(0.0, (LyricRows::textRowHeight - line.height()) / 2);
        line.setPosition(QPointF(0, LyricRows::bandTop(row) + LyricRows::chordBandHeight + inset));
    }
    layout.endLayout();
}

} // namespace

QFont LyricRows::font()
{
    QFont font(Theme::lyricFontFamily);
    font.setPixelSize(fontPixelSize);
    return font;
}

int LyricRows::rowCountFor(const QString &text, double width)
{
    if (text.isEmpty())
        return 0;
    QTextLayout layout;
    layOut(layout, text, width);
    return layout.lineCount();
}

double LyricRows::naturalWidth(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextLayout layout;
    layOut(layout, text, 0);
    return layout.lineAt(0).naturalTextWidth();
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
        layOut(m_layout, text, width);
}

int LyricRows::rowAt(double y) const
{
    const int last = std::max(rowCount() - 1, 0);
    if (!std::isfinite(y))
        return 0;
    return std::clamp(int(std::floor(y / rowPitch)), 0, last);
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
