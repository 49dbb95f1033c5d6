#include "import_notes.h"

#include "text/message_text.h"

#include <QStringList>

namespace plimsy {

void ImportNotes::leftOut(const QString &whatInFull)
{
    // Named, not repeated: a directive of megabytes is a few words here.
    const QString what = cutForMessage(whatInFull, 120);
    for (auto &item : m_items) {
        if (item.first == what) {
            ++item.second;
            return;
        }
    }
    m_items.append({what, 1});
}

QString ImportNotes::sentence() const
{
    if (isEmpty())
        return {};
    QStringList parts;
    for (const auto &[what, count] : m_items)
        parts.append(count > 1 ? QStringLiteral("%1 \u00D7%2").arg(what).arg(count) : what);
    if (m_moreSongs == 1)
        parts.append(QStringLiteral("1 more song"));
    else if (m_moreSongs > 1)
        parts.append(QStringLiteral("%1 more songs").arg(m_moreSongs));
    // A file can hold a directive of megabytes: the note names it, it does
    // not repeat it.
    return cutForMessage(QStringLiteral("Not imported: %1.").arg(parts.join(QStringLiteral(", "))),
                         400);
}

} // namespace plimsy
