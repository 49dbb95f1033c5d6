#pragma once

namespace plimsy {

class SongDocument;

// The chords of the current line from the keyboard: one of them chosen
// (Alt+Right and Alt+Left step through them), removed (Delete), moved a
// character at a time (Alt+Shift+arrows), each change one undo step. The
// choice belongs to one line; on another line nothing is chosen.
class ChordKeyboard
{
public:
    explicit ChordKeyboard(SongDocument &document) : m_document(document) {}

    // The chosen chord's place in the line's list, or -1.
    int chosen(int line) const;
    // The next chord (+1) or the one before (-1); from none, the first or
    // the last. Answers the chosen one.
    int step(int line, int direction);
    void clear() { m_line = -1; }
    // Removes the chosen chord; the one after it (or before, at the end) is
    // chosen next. False with none chosen.
    bool removeChosen(int line);
    // Moves the chosen chord one character left (-1) or right (+1), as far
    // as the place after the last character. False with none chosen.
    bool moveChosen(int line, int direction);

private:
    SongDocument &m_document;
    int m_line = -1;
    int m_position = -1;
};

} // namespace plimsy
