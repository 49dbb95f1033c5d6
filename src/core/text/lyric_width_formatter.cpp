#include "lyric_width_formatter.h"

#include <memory>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace plimsy {

namespace {

int unitsOfClusterStart(char16_t firstUnit)
{
    if (firstUnit <= 0x00FF || (firstUnit >= 0xFF61 && firstUnit <= 0xFF9F))
        return 1;
    return 2;
}

struct BreakIteratorCloser
{
    void operator()(UBreakIterator *iterator) const { ubrk_close(iterator); }
};

// Opening an ICU break iterator loads rules and costs far more than one
// measurement, so each thread keeps one and only swaps the text.
UBreakIterator *characterBreakIterator()
{
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator *opened = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(U_SUCCESS(status) ? opened
                                                                                      : nullptr);
    }();
    return iterator.get();
}

bool isLatin1Only(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x00FF)
            return false;
    }
    return true;
}

} // namespace

int LyricWidthFormatter::textUnits(QStringView text)
{
    const char16_t *units = text.utf16();
    const qsizetype length = text.size();

    // Latin-1 text has no combining marks or joiners: every code unit is its
    // own cluster except CR LF, which UAX #29 keeps together.
    if (isLatin1Only(text)) {
        qsizetype clusters = length;
        for (qsizetype i = 1; i < length; ++i) {
            if (units[i] == u'\n' && units[i - 1] == u'\r')
                --clusters;
        }
        return int(clusters);
    }

    UBreakIterator *iterator = characterBreakIterator();
    UErrorCode status = U_ZERO_ERROR;
    if (iterator)
        ubrk_setText(iterator, reinterpret_cast<const UChar *>(units), int32_t(length), &status);
    if (!iterator || U_FAILURE(status)) {
        // Without ICU's data every code point counts as a cluster: an
        // overestimate for combining marks, never an underestimate.
        int sum = 0;
        for (qsizetype i = 0; i < length; ++i) {
            if (!QChar::isLowSurrogate(units[i]))
                sum += unitsOfClusterStart(units[i]);
        }
        return sum;
    }

    int sum = 0;
    for (int32_t start = ubrk_first(iterator); start != UBRK_DONE && start < length;
         start = ubrk_next(iterator)) {
        sum += unitsOfClusterStart(units[start]);
    }
    ubrk_setText(iterator, nullptr, 0, &status);
    return sum;
}

} // namespace plimsy
