#pragma once

#include "line_metrics.h"
#include "model/lyric_line.h"

#include <QHash>
#include <QList>
#include <vector>

namespace plimsy {

// Where every line card of the list stands, without any card built: each
// line's height from its row count at the cards' content width (and whether
// it is being edited), and the running tops. Cards exist only for the lines
// on screen; this is what lets the list scroll, size its scrollbar and find
// the line under a point for a song of any length.
class LineListGeometry
{
public:
    explicit LineListGeometry(const LineMetrics &metrics = LineMetrics::of(LineDensity::Roomy))
        : m_metrics(&metrics)
    {}

    const LineMetrics &metrics() const { return *m_metrics; }
    // Every line measured again in the other density.
    void setMetrics(const LineMetrics &metrics);
    // Around the list, and below every card.
    int padding() const { return m_metrics->listPadding; }
    int gap() const { return m_metrics->cardGap; }

    // Measures every line anew (a replaced song).
    void reset(const QList<LyricLine> &lines);
    void insert(int first, const QList<LyricLine> &lines, int count);
    void remove(int index);
    void move(int from, int to);
    void update(int index, const LyricLine &line);
    void setEditing(int index, bool editing);
    // Cards at `width`: rows are counted again where the width matters.
    void setContentWidth(int width);
    // A card found it needs another row count (a measurement the estimate
    // could not foresee): believe the card.
    void setRows(int index, int rows);

    int contentWidth() const { return m_contentWidth; }
    int count() const { return int(m_entries.size()); }
    int top(int index) const { return m_tops[size_t(index)]; }
    // A line's place: its section's header band (when a section starts
    // there) and its card below it.
    int height(int index) const;
    int headerHeight(int index) const;
    int cardTop(int index) const { return top(index) + headerHeight(index); }
    int cardHeight(int index) const { return height(index) - headerHeight(index); }
    int rows(int index) const { return m_entries[size_t(index)].rows; }
    bool isEditing(int index) const { return m_entries[size_t(index)].editing; }
    int totalHeight() const;
    // The line whose card (or the gap below it) holds `y`; -1 above the
    // first card, count() - 1 below the last.
    int lineAt(int y) const;
    // The line whose card holds `y`, or -1 in a gap or the padding.
    int cardAt(int y) const;
    // The list position a dragged line dropped at `y` lands on: 0 .. count().
    int dropPosition(int y) const;
    // The y between card `position - 1` and card `position`.
    int gapCentre(int position) const;

private:
    struct Entry
    {
        double naturalWidth = 0;
        int rows = 1;
        bool editing = false;
        bool startsSection = false;
    };
    Entry measure(const LyricLine &line);
    double naturalWidthOf(const QString &text);
    int rowsAt(const QString &text, double naturalWidth) const;
    void updateTopsFrom(int index);

    const LineMetrics *m_metrics;
    std::vector<Entry> m_entries;
    std::vector<QString> m_texts;
    std::vector<int> m_tops; // count() + 1 entries: the last is the end
    int m_contentWidth = 0;
    // Natural widths of texts seen before: undo and redo bring back the same
    // texts, and measuring is the costly part.
    QHash<QString, double> m_widthCache;
};

} // namespace plimsy
