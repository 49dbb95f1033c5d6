#pragma once

#include "chord.h"
#include "song_section.h"

#include <optional>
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
    // A comment or a chorus recall instead of lyrics.
    LineType type = LineType::Lyric;
    // A section begins at this line; it runs to the line that ends it, or to
    // the line before the next section's start, or to the song's end.
    std::optional<SectionStart> sectionStart;
    bool sectionEnd = false;
    // A new page begins at this line.
    bool pageBreak = false;
    // Words over a character that are no chord ("riff", "x2"): printed
    // there without a box, never transposed or offered in the palette.
    QList<Chord> annotations;

    LineId id() const { return m_id; }
    // The same line as a line of its own (pasted, duplicated): every value
    // kept, a fresh identity.
    LyricLine freshCopy() const;

    // Content equality: the identity is deliberately left out.
    friend bool operator==(const LyricLine &a, const LyricLine &b)
    {
        return a.lyrics == b.lyrics && a.chords == b.chords && a.isColumnBreak == b.isColumnBreak &&
               a.type == b.type && a.sectionStart == b.sectionStart &&
               a.sectionEnd == b.sectionEnd && a.pageBreak == b.pageBreak &&
               a.annotations == b.annotations;
    }

private:
    LineId m_id;
};

} // namespace plimsy
