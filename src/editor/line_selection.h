#pragma once

#include <QList>
#include <vector>

namespace plimsy {

// The lines chosen in the line list: the current line (where the keyboard
// is), the anchor a Shift range starts from, and the chosen lines. Line
// commands (copy, cut, duplicate, remove) work on the chosen lines; with
// none chosen, on the current line. The selection follows the song's lines
// as they are inserted, removed and moved, so it never points at another
// line than the one chosen.
class LineSelection
{
public:
    int current() const { return m_current; }
    int anchor() const { return m_anchor; }
    // A new song of `count` lines: nothing chosen, the current line kept in
    // range (-1 without lines).
    void reset(int count, int current);
    // Only `index` chosen, the anchor and the current line there (a click,
    // an arrow key).
    void select(int index);
    // The lines from the anchor to `index` chosen (Shift+click, Shift+arrow).
    void extendTo(int index);
    // `index` added to the choice or taken out of it (Ctrl+click).
    void toggle(int index);
    // The current line moves without changing the choice (a press that only
    // focuses a card, Page Up/Down).
    void setCurrent(int index) { m_current = index; }
    bool isChosen(int index) const;
    // The chosen lines in song order, or the current line alone.
    QList<int> lines() const;
    // More than one line chosen.
    bool isMultiple() const { return m_chosen.size() > 1; }

    void linesInserted(int first, int count);
    void lineRemoved(int index);
    // `to` is the drop position before the move, as SongDocument::moveLine.
    void lineMoved(int from, int to);

private:
    std::vector<int> m_chosen; // sorted
    int m_current = -1;
    int m_anchor = -1;
};

} // namespace plimsy
