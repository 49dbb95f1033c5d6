#pragma once

#include <chrono>
#include <cstdlib>
#include <functional>
#include <QByteArray>
#include <QByteArrayView>
#include <QHashFunctions>

namespace plimsy::fuzzing {

// The time per byte must not grow with the input: every reader of outside
// text is linear. For one input in 64 (the check costs two large reads), the
// input is repeated to about 16 KiB and to eight times that, and each is
// read three times; the larger may take up to 20 times as long (a linear
// reader takes 8 times, a quadratic one 64). Aborts otherwise (measured
// again twice first), so libFuzzer keeps the input that shows the growth.
inline void requireLinearGrowth(QByteArrayView input,
                                const std::function<void(QByteArrayView)> &read)
{
    if (input.isEmpty() || qHash(input) % 64 != 0)
        return;
    const auto repeated = [&input](qsizetype size) {
        QByteArray bytes;
        bytes.reserve(size + input.size());
        while (bytes.size() < size)
            bytes.append(input);
        return bytes;
    };
    const auto fastest = [&read](const QByteArray &bytes) {
        double best = 1e9;
        for (int round = 0; round < 3; ++round) {
            const auto start = std::chrono::steady_clock::now();
            read(bytes);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        return best;
    };
    constexpr qsizetype smallSize = 16 * 1024;
    // Below 50 ms the clock and the machine's load say more than the reader;
    // a busy machine can still slow one large read, so growth must show
    // three times over (a reader that does grow shows it every time).
    for (int attempt = 0; attempt < 3; ++attempt) {
        const double small = fastest(repeated(smallSize));
        const double large = fastest(repeated(8 * smallSize));
        if (large <= 0.05 || large <= 20 * small)
            return;
    }
    std::abort();
}

} // namespace plimsy::fuzzing
