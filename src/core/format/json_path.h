#pragma once

#include <string>
#include <string_view>

namespace plimsy {

// Where a value sits in the song JSON, e.g. lines[3].chords[0]. Built on the
// stack while reading and only spelled out when a message needs it, so that
// reading thousands of chords allocates nothing for it.
struct JsonPath
{
    const JsonPath *parent = nullptr;
    std::string_view member; // "lines", "chords"; empty for the top level
    long long index = -1;    // element index within `member`, or -1

    JsonPath element(std::string_view arrayMember, long long elementIndex) const
    {
        return JsonPath{this, arrayMember, elementIndex};
    }

    std::string toString() const
    {
        std::string text = parent ? parent->toString() : std::string();
        if (!member.empty()) {
            if (!text.empty())
                text += '.';
            text += member;
        }
        if (index >= 0)
            text += '[' + std::to_string(index) + ']';
        return text;
    }
};

} // namespace plimsy
