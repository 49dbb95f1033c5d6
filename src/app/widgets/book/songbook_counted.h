#pragma once

#include <QLocale>
#include <QString>

namespace plimsy {

// "1 song", "1,000 songs": `many` holds %1 for the number.
inline QString counted(int count, const char *one, const char *many)
{
    return count == 1 ? QString::fromUtf8(one)
                      : QString::fromUtf8(many).arg(QLocale().toString(count));
}

} // namespace plimsy
