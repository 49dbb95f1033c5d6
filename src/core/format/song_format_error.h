#pragma once

#include <stdexcept>
#include <string>

namespace plimsy {

// A song text or JSON map that cannot be turned into a song. The message is
// one plain sentence meant for people (the command-line tool prints it).
class SongFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace plimsy
