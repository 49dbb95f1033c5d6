#pragma once

#include <QString>
#include <QStringList>

namespace plimsy {

// What the chord palette remembers: the builder's root, type and bass, and
// the history of built chords (newest first, no duplicates, at most 20).
// Lives as long as the window; never saved, never reset by New or Open.
class ChordBuilderState
{
public:
    static constexpr qsizetype historyLimit = 20;
    static const QStringList &rootOptions();
    static const QStringList &typeOptions();
    static const QStringList &bassOptions();

    QString root = QStringLiteral("C");
    QString type;
    QString bass;

    QString currentChord() const { return root + type + bass; }
    const QStringList &history() const { return m_history; }
    void addToHistory(const QString &chord);
    // The history, then the song's chords, each text once.
    QStringList paletteChords(const QStringList &songChords) const;

private:
    QStringList m_history;
};

} // namespace plimsy
