/*
 * Adds up the running time of a set in seconds. At the header's limits, 2000 entries of 86400
 * seconds, the sum is 172800000 and fits an int.
 */
#include "set_list.h"

namespace plimsy {

int SetList::totalSeconds() const
{
    int total = 0;
    for (const SetEntry &entry : entries)
        total += entry.durationSeconds.value_or(0);
    return total;
}

} // namespace plimsy
