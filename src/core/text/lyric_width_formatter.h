#pragma once

#include "text_editing_value.h"

#include <QStringView>

namespace plimsy {

// Limits a text field by display width rather than by characters: per
// user-perceived character (extended grapheme cluster), 1 unit when its first
// UTF-16 code unit is Latin-1 or half-width katakana (U+FF61..U+FF9F), else 2.
class LyricWidthFormatter
{
public:
    static constexpr int lyricLimit = 70;
    static constexpr int creditLimit = 30;

    explicit constexpr LyricWidthFormatter(int maxUnits) : m_maxUnits(maxUnits) {}

    int maxUnits() const { return m_maxUnits; }

    static int textUnits(QStringView text);

    bool accepts(QStringView text) const { return textUnits(text) <= m_maxUnits; }

    // The value the field keeps after a user edit: the new one when it fits,
    // else the old one untouched (an overflowing paste is dropped, not cut).
    const TextEditingValue &formatEditUpdate(const TextEditingValue &oldValue,
                                             const TextEditingValue &newValue) const
    {
        return accepts(newValue.text) ? newValue : oldValue;
    }

private:
    int m_maxUnits;
};

} // namespace plimsy
