#include "qt_random_source.h"

namespace plimsy {

QtRandomSource QtRandomSource::fromSystem()
{
    return QtRandomSource(QRandomGenerator::securelySeeded());
}

QtRandomSource::QtRandomSource(quint64 seed)
    : m_generator([seed] {
          // Both halves of the seed take part, so every 64-bit seed is distinct.
          const quint32 words[2] = {quint32(seed), quint32(seed >> 32)};
          return QRandomGenerator(words, 2);
      }())
{}

QtRandomSource::QtRandomSource(QRandomGenerator generator) : m_generator(std::move(generator)) {}

int QtRandomSource::nextInt(int bound)
{
    return int(m_generator.bounded(quint32(bound)));
}

bool QtRandomSource::nextBool()
{
    return m_generator.bounded(2u) == 1;
}

} // namespace plimsy
