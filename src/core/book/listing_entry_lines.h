#pragma once

#include "book_text.h"

#include <QList>
#include <QString>

namespace plimsy {

// How one entry of a contents page or index is set on its lines: a title
// (and an artist in smaller type) that fits its line stays on one; a
// little too long, it is set smaller, down to minimumScale; longer still,
// it wraps between words onto more lines with a hanging indent, the page
// number on the last line. Nothing is cut but what passes maxLines (a
// hostile title of hundreds of characters), which ends in "…".
class ListingEntryLines
{
public:
    static constexpr double minimumScale = 0.6;
    static constexpr double hangingIndent = 14.0;
    static constexpr int maxLines = 3;
    // Between the title and the artist.
    static constexpr double detailGap = 8.0;

    // A piece of text on one line, `x` from the entry's left.
    struct Run
    {
        QString text;
        double size = 0;
        double x = 0;
    };
    struct Line
    {
        QList<Run> runs;
        double end = 0; // where its text ends, from the entry's left
    };

    // `reserve`: what the last line keeps free at its right (the leaders
    // and the page number; 0 for a group's heading).
    ListingEntryLines(const BookText &text, const QString &title, double titleSize,
                      const QString &detail, double detailSize, double width, double reserve);

    const QList<Line> &lines() const { return m_lines; }

private:
    struct Word
    {
        QString text;
        double size = 0;
        double width = 0;
        bool startsDetail = false;
    };
    void wrap(const BookText &text, const QList<Word> &words, double width, double reserve);
    // The line's runs cut with "…" where they pass `room`; its end set.
    static void cutTo(const BookText &text, Line &line, double room);

    QList<Line> m_lines;
};

} // namespace plimsy
