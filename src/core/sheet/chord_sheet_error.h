#pragma once

#include <stdexcept>
#include <string>

namespace plimsy {

// A chord sheet that cannot be built; the message is one sentence for the
// user (the preview shows it, the command-line tool prints it).
class ChordSheetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace plimsy
