#pragma once

#include "chord.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace plimsy {

// Identifies one lyric line for the lifetime of the object: views key their
// per-line state by it. Copies share the identity (a copy is the same line);
// a line made anew (read from a file, say) always gets a fresh one. Never
// written to files.
using LineId = quint64;

struct LyricLine
{
    explicit LyricLine(QString lyrics = {}, QList<Chord> chords = {}, bool isColumnBreak = false);

    QString lyrics;
    QList<Chord> chords;
    bool isColumnBreak = false;

    LineId id() const { return m_id; }

    // Content equality: the identity is deliberately left out.
    friend bool operator==(const LyricLine &a, const LyricLine &b)
    {
        return a.lyrics == b.lyrics && a.chords == b.chords && a.isColumnBreak == b.isColumnBreak;
    }

private:
    LineId m_id;
};

} // namespace plimsy
