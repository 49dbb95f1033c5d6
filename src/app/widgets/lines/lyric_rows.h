#pragma once

#include "line_metrics.h"

#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <QTextLine>

class QPainter;

namespace plimsy {

// The saved lyric text of a line laid out in the lyric font and wrapped into
// visual rows of a given width, each row under a band for its chord chips.
// It answers every geometry question of the line: where a character index
// stands and which index a pointer means. Indices count UTF-16 code units;
// positions are relative to the top-left of the first chord band.
class LyricRows
{
public:
    explicit LyricRows(const LineMetrics &metrics = LineMetrics::of(LineDensity::Roomy))
        : m_metrics(&metrics)
    {}

    // Rows `text` takes at `width`, without keeping the layout.
    static int rowCountFor(const LineMetrics &metrics, const QString &text, double width);
    // The text's width on one row.
    static double naturalWidth(const LineMetrics &metrics, const QString &text);

    const LineMetrics &metrics() const { return *m_metrics; }
    // Lays the text out again in the other density's font and rows.
    void setMetrics(const LineMetrics &metrics);

    // Lays the text out again only when the text or the width changed.
    void setText(const QString &text, double width);
    const QString &text() const { return m_text; }
    double width() const { return m_width; }
    // 0 for the empty text.
    int rowCount() const { return m_layout.lineCount(); }
    int height() const { return rowCount() * m_metrics->rowPitch(); }

    struct Place
    {
        int row = 0;
        double x = 0;
    };
    // The left edge of the character at `index` (of its cluster's box, in
    // either direction), in its row; the length (and any index past it)
    // gives the place after the last character in the line's direction.
    Place placeOf(qint64 index) const;
    // The character whose box holds the point (either half of it), in the
    // row under it; beyond the end of the line's last character, the
    // position after it (the length). On a row that wraps, beyond its end
    // means its last character. Right-to-left text is read in its own
    // direction: the end of a Hebrew line is at its left.
    qint64 characterAt(QPointF point) const;
    // The start of the character after the one at `index` (grapheme
    // clusters stay whole).
    int nextCharacter(int index) const { return m_layout.nextCursorPosition(index); }
    int previousCharacter(int index) const { return m_layout.previousCursorPosition(index); }
    // The character under the point (its left edge at or before x): how
    // indices are found while the text is not on screen.
    qint64 indexAtOrBefore(QPointF point) const;
    // The top of row `row`'s chord band.
    int bandTop(int row) const { return m_metrics->bandTop(row); }

    void draw(QPainter *painter, QPointF origin) const;

private:
    // The row under `y` and the positions a pointer on it can mean.
    struct RowSpan
    {
        QTextLine line;
        int first = 0;
        int last = 0;
    };
    int rowAt(double y) const;
    RowSpan spanAt(double y) const;

    const LineMetrics *m_metrics;
    QString m_text;
    double m_width = -1;
    QTextLayout m_layout;
};

} // namespace plimsy
