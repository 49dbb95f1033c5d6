#pragma once

#include <QString>

namespace plimsy {

// What a text field holds: its text, the selection (anchor and caret, equal
// when collapsed) and the input method's composing range (-1 when none).
struct TextEditingValue
{
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;
    int composingStart = -1;
    int composingEnd = -1;

    friend bool operator==(const TextEditingValue &, const TextEditingValue &) = default;
};

} // namespace plimsy
