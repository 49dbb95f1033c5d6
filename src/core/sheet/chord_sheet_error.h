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

// Refusing a sheet beyond any sane length, before its pages are built.
inline ChordSheetError tooManyPagesError(int maxPages)
{
    return ChordSheetError("The sheet would be more than " + std::to_string(maxPages) +
                           " pages long. Use a smaller font or a smaller line gap.");
}

} // namespace plimsy
