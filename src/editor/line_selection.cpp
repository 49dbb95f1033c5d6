/*
 * Holds the chosen line numbers, the current line and the anchor, and renumbers them as the song's
 * lines change. The chosen numbers stay sorted and without duplicates, because toggle, isChosen
 * and lineRemoved search them by halves. linesInserted, lineRemoved and lineMoved each work from
 * the numbering left by the change before, so they must be called once per change and in the same
 * order.
 */
#include "line_selection.h"

#include <algorithm>

namespace plimsy {

void LineSelection::reset(int count, int current)
{
    m_chosen.clear();
    // Zero lines are handled apart, as clamp must not be given an upper bound of -1 below its
    // lower bound of 0.
    m_current = count == 0 ? -1 : std::clamp(current, 0, count - 1);
    m_anchor = m_current;
}

void LineSelection::select(int index)
{
    m_chosen.assign(1, index);
    m_current = m_anchor = index;
}

void LineSelection::extendTo(int index)
{
    if (m_anchor < 0)
        m_anchor = m_current >= 0 ? m_current : index;
    // The anchor stays put while the current line moves, so the next range starts from it again:
    // from anchor 5, going to 2 chooses 2 to 5, and then going to 7 chooses 5 to 7.
    const int first = std::min(m_anchor, index);
    const int last = std::max(m_anchor, index);
    m_chosen.clear();
    for (int i = first; i <= last; ++i)
        m_chosen.push_back(i);
    m_current = index;
}

void LineSelection::toggle(int index)
{
    // A first Ctrl+click keeps the line the user was on.
    if (m_chosen.empty() && m_current >= 0 && m_current != index)
        m_chosen.push_back(m_current);
    // Finds either the line's entry or the place where it belongs, so inserting there keeps the
    // order.
    const auto it = std::lower_bound(m_chosen.begin(), m_chosen.end(), index);
    if (it != m_chosen.end() && *it == index)
        m_chosen.erase(it);
    else
        m_chosen.insert(it, index);
    m_current = m_anchor = index;
}

bool LineSelection::isChosen(int index) const
{
    return std::binary_search(m_chosen.begin(), m_chosen.end(), index);
}

QList<int> LineSelection::lines() const
{
    if (!m_chosen.empty())
        return QList<int>(m_chosen.begin(), m_chosen.end());
    if (m_current >= 0)
        return {m_current};
    return {};
}

void LineSelection::linesInserted(int first, int count)
{
    // The line at `first` moves too, as the new ones go in before it: 2 lines inserted at 3 turn 3
    // into 5 and leave 2 alone.
    const auto shift = [first, count](int &index) {
        if (index >= first)
            index += count;
    };
    for (int &index : m_chosen)
        shift(index);
    shift(m_current);
    shift(m_anchor);
}

void LineSelection::lineRemoved(int index)
{
    // Erased before the rest shift: with only 4 chosen and 3 removed, shifting first would turn
    // the 4 into a 3 and then erase it.
    const auto it = std::lower_bound(m_chosen.begin(), m_chosen.end(), index);
    if (it != m_chosen.end() && *it == index)
        m_chosen.erase(it);
    for (int &chosen : m_chosen) {
        if (chosen > index)
            --chosen;
    }
    // The current line stays where it was: on the line that took the
    // removed one's place, or the new last line.
    if (m_current > index)
        --m_current;
    if (m_anchor > index)
        --m_anchor;
}

void LineSelection::lineMoved(int from, int to)
{
    // Where each index goes when `from` is taken out and put in before `to`.
    const int landing = to > from ? to - 1 : to;
    // Moving 1 to drop position 4 lands it on 3, while 2 and 3 become 1 and 2. Moving 4 to 1 lands
    // it on 1, while 1, 2 and 3 become 2, 3 and 4.
    const auto follow = [from, landing](int index) {
        if (index == from)
            return landing;
        if (from < index && index <= landing)
            return index - 1;
        if (landing <= index && index < from)
            return index + 1;
        return index;
    };
    for (int &chosen : m_chosen)
        chosen = follow(chosen);
    // The moved line may have passed other chosen ones, which breaks the order.
    std::sort(m_chosen.begin(), m_chosen.end());
    m_current = follow(m_current);
    m_anchor = follow(m_anchor);
}

} // namespace plimsy
