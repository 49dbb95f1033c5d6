#pragma once

#include <memory>
#include <QList>
#include <QString>

class QMimeData;

namespace plimsy {

class SongDocument;
class UserPrompts;

// What the line list does to the chosen lines: copy them to the clipboard,
// paste lines in, duplicate them. Each change is one undo step; a paste
// that cannot be taken says why and leaves the song as it was.
class LineCommands
{
public:
    // Our own lines exactly, as song text.
    static inline const QString linesMimeType = QStringLiteral("application/x-plimsy-lines");
    static inline const QString chordProMimeType = QStringLiteral("text/x-chordpro");

    LineCommands(SongDocument &document, UserPrompts &prompts);

    // The lines at `indices` (song order) for the clipboard: our own format,
    // ChordPro, and plain text with the chords inline ("[G]Chorus line"),
    // which other programs take as typed.
    std::unique_ptr<QMimeData> copy(const QList<int> &indices) const;
    // Lines from the clipboard before line `at`: ours as they were, text
    // from elsewhere read as ChordPro, a chord chart or lyrics. Answers how
    // many lines went in (0: nothing, with a message when there was text).
    int paste(const QMimeData &mime, int at);
    // The lines at `indices` again, after the last of them: answers where
    // the copies begin (-1: nothing done).
    int duplicate(const QList<int> &indices);

private:
    SongDocument &m_document;
    UserPrompts &m_prompts;
};

} // namespace plimsy
