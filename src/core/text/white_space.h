#pragma once

#include <QString>
#include <QStringView>

namespace plimsy {

// Unicode White_Space (CR, no-break and ideographic spaces included) plus
// U+FEFF, which older editors used as a zero-width space: what lyrics and
// header fields lose at their ends.
bool isWhiteSpace(char16_t unit);

QStringView withoutTrailingWhiteSpace(QStringView text);
QString trimmedText(QStringView text);

} // namespace plimsy
