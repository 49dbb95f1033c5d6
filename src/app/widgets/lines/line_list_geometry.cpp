/*
 * Keeps the row count, height and top of each line of the list as plain numbers, so that places
 * can be looked up without a widget. Entries and texts run in parallel and are changed together; a
 * change that can alter a height ends in updateTopsFrom, which sums the tops again from the first
 * line affected. The lookups by y then search those sums, which are in ascending order. Line
 * indexes are not checked, so callers must pass ones within the list.
 */
#include "line_list_geometry.h"

#include "lyric_rows.h"

#include <algorithm>
#include <limits>

namespace plimsy {

double LineListGeometry::naturalWidthOf(const QString &text)
{
    auto cached = m_widthCache.constFind(text);
    if (cached == m_widthCache.cend()) {
        // Bounded: a long session of edits must not grow it without end.
        if (m_widthCache.size() > 4 * std::max<qsizetype>(qsizetype(m_entries.size()), 1000))
            m_widthCache.clear();
        // A text this long is wider than any card: it is wrapped, not
        // measured on one row (Qt warns about and cuts a row that long).
        constexpr qsizetype longerThanAnyRow = 10000;
        // The insert gives a fresh iterator, which matters when clear() has just ended the old
        // one. Infinity is above any content width, so rowsAt wraps such a text as soon as a width
        // is known.
        cached = m_widthCache.insert(text, text.size() > longerThanAnyRow
                                               ? std::numeric_limits<double>::infinity()
                                               : LyricRows::naturalWidth(*m_metrics, text));
    }
    return *cached;
}

LineListGeometry::Entry LineListGeometry::measure(const LyricLine &line)
{
    Entry entry;
    entry.naturalWidth = naturalWidthOf(line.lyrics);
    entry.rows = rowsAt(line.lyrics, entry.naturalWidth);
    entry.startsSection = line.sectionStart.has_value();
    return entry;
}

int LineListGeometry::rowsAt(const QString &text, double naturalWidth) const
{
    // 0 rows marks an empty text, apart from a text of one row. Until a content width is set,
    // other texts count as one row; setContentWidth counts them again.
    if (text.isEmpty())
        return 0;
    // Most lines fit one row: only those wider than the cards are wrapped.
    if (m_contentWidth <= 0 || naturalWidth <= m_contentWidth)
        return 1;
    return LyricRows::rowCountFor(*m_metrics, text, m_contentWidth);
}

void LineListGeometry::reset(const QList<LyricLine> &lines)
{
    m_entries.clear();
    m_texts.clear();
    m_entries.reserve(size_t(lines.size()));
    m_texts.reserve(size_t(lines.size()));
    for (const LyricLine &line : lines) {
        m_entries.push_back(measure(line));
        m_texts.push_back(line.lyrics);
    }
    updateTopsFrom(0);
}

void LineListGeometry::insert(int first, const QList<LyricLine> &lines, int count)
{
    // `lines` is the whole list with the new lines already in it, so the same i reads the line and
    // places its entry.
    for (int i = first; i < first + count; ++i) {
        m_entries.insert(m_entries.begin() + i, measure(lines[i]));
        m_texts.insert(m_texts.begin() + i, lines[i].lyrics);
    }
    updateTopsFrom(first);
}

void LineListGeometry::remove(int index)
{
    m_entries.erase(m_entries.begin() + index);
    m_texts.erase(m_texts.begin() + index);
    updateTopsFrom(index);
}

void LineListGeometry::move(int from, int to)
{
    // `to` is the line's index after the move.
    const Entry entry = m_entries[size_t(from)];
    const QString text = m_texts[size_t(from)];
    // With lines A B C D, a move from 1 to 3 leaves A C D after the erase and A C D B after the
    // insert. The copies above are needed because the erase destroys the originals.
    m_entries.erase(m_entries.begin() + from);
    m_texts.erase(m_texts.begin() + from);
    m_entries.insert(m_entries.begin() + to, entry);
    m_texts.insert(m_texts.begin() + to, text);
    updateTopsFrom(std::min(from, to));
}

void LineListGeometry::update(int index, const LyricLine &line)
{
    const QString &text = line.lyrics;
    if (m_texts[size_t(index)] == text &&
        m_entries[size_t(index)].startsSection == line.sectionStart.has_value())
        return;
    // measure() returns an entry that is not being edited, so the flag is carried across; without
    // it an open card would lose its edit height.
    const bool editing = m_entries[size_t(index)].editing;
    m_entries[size_t(index)] = measure(line);
    m_entries[size_t(index)].editing = editing;
    m_texts[size_t(index)] = text;
    updateTopsFrom(index);
}

void LineListGeometry::setEditing(int index, bool editing)
{
    if (m_entries[size_t(index)].editing == editing)
        return;
    m_entries[size_t(index)].editing = editing;
    updateTopsFrom(index);
}

void LineListGeometry::setRows(int index, int rows)
{
    if (m_entries[size_t(index)].rows == rows)
        return;
    m_entries[size_t(index)].rows = rows;
    updateTopsFrom(index);
}

void LineListGeometry::setMetrics(const LineMetrics &metrics)
{
    if (&metrics == m_metrics)
        return;
    m_metrics = &metrics;
    // The cached widths belong to the old metrics and must go before naturalWidthOf is asked
    // again.
    m_widthCache.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry &entry = m_entries[i];
        const QString &text = m_texts[i];
        entry.naturalWidth = naturalWidthOf(text);
        entry.rows = rowsAt(text, entry.naturalWidth);
    }
    updateTopsFrom(0);
}

void LineListGeometry::setContentWidth(int width)
{
    if (width == m_contentWidth)
        return;
    m_contentWidth = width;
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].rows = rowsAt(m_texts[i], m_entries[i].naturalWidth);
    updateTopsFrom(0);
}

int LineListGeometry::height(int index) const
{
    const Entry &entry = m_entries[size_t(index)];
    return headerHeight(index) + m_metrics->cardHeight(entry.rows, entry.editing);
}

int LineListGeometry::headerHeight(int index) const
{
    return m_entries[size_t(index)].startsSection ? m_metrics->sectionBand : 0;
}

void LineListGeometry::updateTopsFrom(int index)
{
    m_tops.resize(m_entries.size() + 1);
    // The tops before `index` must still be right, as the sum goes on from the one just above.
    // With padding 8, gap 4 and two cards 50 high, the tops are 8 and 62 and the end entry is 116.
    int y = index == 0 ? padding() : m_tops[size_t(index) - 1] + height(index - 1) + gap();
    for (size_t i = size_t(index); i < m_entries.size(); ++i) {
        m_tops[i] = y;
        y += height(int(i)) + gap();
    }
    m_tops.back() = y;
}

int LineListGeometry::totalHeight() const
{
    if (m_entries.empty())
        return 0;
    // The last card's gap gives way to the bottom padding.
    return m_tops.back() - gap() + padding();
}

int LineListGeometry::lineAt(int y) const
{
    if (m_entries.empty())
        return -1;
    // The first card whose top lies below y; the line before it holds y.
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end() - 1, y);
    // With tops 8 and 62, y = 62 gives 1, y = 61 gives 0 and y = 7 gives -1. The end entry is left
    // out of the search, so a y below the last card still gives the last line.
    return int(it - m_tops.begin()) - 1;
}

int LineListGeometry::cardAt(int y) const
{
    const int line = lineAt(y);
    if (line < 0 || y >= top(line) + height(line))
        return -1;
    return line;
}

int LineListGeometry::dropPosition(int y) const
{
    // Over the upper half of a card: before it; over the lower half: after.
    // The cards whose middle lies at or above y come first.
    int low = 0;
    // Lines before `low` have their middle at or above y, lines from `high` on have it below. With
    // cards 50 high at 8 and 62 the middles are 33 and 87: y = 40 gives position 1, y = 90 gives
    // 2.
    for (int high = count(); low < high;) {
        const int middle = (low + high) / 2;
        if (top(middle) + height(middle) / 2 <= y)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int LineListGeometry::gapCentre(int position) const
{
    if (position <= 0 || m_entries.empty())
        return padding() / 2;
    // A position past the end counts as the one after the last card.
    const int above = std::min(position, count()) - 1;
    return top(above) + height(above) + gap() / 2;
}

} // namespace plimsy
