#pragma once

#include "random_source.h"

#include <QRandomGenerator>

namespace plimsy {

// RandomSource on QRandomGenerator: seeded for reproducible runs, or securely
// seeded from the system so that every run differs.
class QtRandomSource : public RandomSource
{
public:
    static QtRandomSource fromSystem();
    explicit QtRandomSource(quint64 seed);

    int nextInt(int bound) override;
    bool nextBool() override;

private:
    explicit QtRandomSource(QRandomGenerator generator);

    QRandomGenerator m_generator;
};

} // namespace plimsy
