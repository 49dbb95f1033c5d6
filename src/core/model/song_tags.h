#pragma once

#include <QString>
#include <QStringList>

namespace plimsy {

// A song's tags as the header field shows them: "christmas, folk".
QString tagsText(const QStringList &tags);
// The tags a user typed, commas between: each trimmed to one line of at
// most 100 characters, empty ones and repeats (in any case) dropped, at
// most 100 in all, as song files keep them.
QStringList tagsFromText(const QString &text);

} // namespace plimsy
