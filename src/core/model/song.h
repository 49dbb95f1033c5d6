#pragma once

#include "lyric_line.h"
#include "song_layout.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace plimsy {

// The song document: plain values, freely copyable. Ranges are not enforced
// here; the parts that use a value state what they expect of it.
struct Song
{
    static constexpr qint64 defaultBpm = 120;

    QString title;
    QString lyricist;
    QString composer;
    qint64 bpm = defaultBpm;
    QList<LyricLine> lines;
    SongLayout layout;

    // No lines and no title or credits: what a new song looks like.
    bool isEmpty() const
    {
        return lines.isEmpty() && title.isEmpty() && lyricist.isEmpty() && composer.isEmpty();
    }
    bool hasChords() const;

    friend bool operator==(const Song &, const Song &) = default;
};

} // namespace plimsy
