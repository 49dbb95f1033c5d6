#pragma once

namespace plimsy {

// The two draws the chord generator needs; injectable so that tests and the
// command-line tool's --seed can reproduce a draw sequence.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // Uniform in 0 .. bound - 1; bound > 0.
    virtual int nextInt(int bound) = 0;
    virtual bool nextBool() = 0;
};

} // namespace plimsy
