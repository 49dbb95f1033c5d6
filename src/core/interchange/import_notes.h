#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace plimsy {

// What an import left out because a song here has no place for it, counted,
// to be reported once: "Not imported: {key}, {capo} ×2, 1 more song."
class ImportNotes
{
public:
    void leftOut(const QString &what);
    void moreSongs(int count) { m_moreSongs += count; }

    bool isEmpty() const { return m_items.isEmpty() && m_moreSongs == 0; }
    // One sentence, or an empty text when nothing was left out.
    QString sentence() const;

private:
    QList<QPair<QString, int>> m_items; // in order of first appearance
    int m_moreSongs = 0;
};

} // namespace plimsy
