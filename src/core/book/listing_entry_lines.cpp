/*
 * Sets a title and its detail on one line where they fit or can be shrunk enough, and otherwise
 * splits them into words and wraps them. The constructor decides between the two and wrap() fills
 * the lines, passing each to cutTo(), which trims what is too wide and records where the text
 * ends. Positions count from the entry's left edge, so the caller can place the lines in any
 * column.
 */
#include "listing_entry_lines.h"

namespace plimsy {

ListingEntryLines::ListingEntryLines(const BookText &text, const QString &titleText,
                                     double titleSize, const QString &detailText, double detailSize,
                                     double width, double reserve)
{
    // No line of a page holds more: a huge title is cut before it is measured.
    const QString title = titleText.left(400);
    const QString detail = detailText.left(400);
    const double room = width - reserve;
    const double natural = text.width(title, titleSize) +
                           (detail.isEmpty() ? 0.0 : detailGap + text.width(detail, detailSize));
    // With a room of 300, a natural width of 400 is set at 0.75 of its size on one line; a width
    // of 600 would need 0.5, below the minimum, and wraps at full size. Text that wraps is not
    // shrunk.
    if (natural <= room || (room > 0 && room / natural >= minimumScale)) {
        const double scale = natural <= room ? 1.0 : room / natural;
        Line line;
        line.runs.append({title, titleSize * scale, 0.0});
        // Measured again at the size really used, since the detail and the leaders start from this
        // end.
        line.end = text.width(title, titleSize * scale);
        if (!detail.isEmpty()) {
            line.runs.append({detail, detailSize * scale, line.end + detailGap * scale});
            line.end += detailGap * scale + text.width(detail, detailSize * scale);
        }
        m_lines.append(std::move(line));
        return;
    }
    QList<Word> words;
    // Both parts go into one list, so the detail can follow on the title's last line. Only its
    // first word is marked, which gives it the wider gap and a run of its own.
    for (const auto &[part, size] :
         {std::pair{&title, titleSize}, std::pair{&detail, detailSize}}) {
        bool first = part == &detail;
        for (const QString &word : part->split(u' ', Qt::SkipEmptyParts)) {
            words.append({word, size, text.width(word, size), first});
            first = false;
        }
    }
    wrap(text, words, width, reserve);
}

void ListingEntryLines::wrap(const BookText &text, const QList<Word> &words, double width,
                             double reserve)
{
    // Line by line, as many words as fit: every line but the first starts
    // at the hanging indent, the last keeps `reserve` free, and the last
    // allowed takes all that is left (cut to its room).
    qsizetype w = 0;
    // Each pass takes at least one word, because the break below needs a word already on the line.
    // That is what makes the loop end, even when a single word is wider than the line.
    while (w < words.size()) {
        const bool lastAllowed = m_lines.size() + 1 == maxLines;
        Line line;
        double x = m_lines.isEmpty() ? 0.0 : hangingIndent;
        const qsizetype first = w;
        for (; w < words.size(); ++w) {
            const Word &word = words[w];
            const double gap = w == first          ? 0.0
                               : word.startsDetail ? detailGap
                                                   : text.width(QStringLiteral(" "), word.size);
            // Only the entry's final word has to leave the reserve free. With a width of 300 and a
            // reserve of 50, other words may reach 300 but the last must end by 250, or it moves
            // to the next line.
            const double limit = width - (w + 1 == words.size() ? reserve : 0.0);
            if (w > first && x + gap + word.width > limit && !lastAllowed)
                break;
            // Words of one size side by side are one text.
            if (w > first && !word.startsDetail && line.runs.constLast().size == word.size)
                line.runs.last().text += u' ' + word.text;
            else
                line.runs.append({word.text, word.size, x + gap});
            x += gap + word.width;
        }
        // All words used up means this is the last line, the one that shares its space with the
        // number.
        const double room = width - (w == words.size() ? reserve : 0.0);
        cutTo(text, line, room);
        m_lines.append(std::move(line));
    }
}

void ListingEntryLines::cutTo(const BookText &text, Line &line, double room)
{
    // The first run that passes the room is shortened and the runs after it are dropped, as they
    // would start beyond the cut.
    for (qsizetype r = 0; r < line.runs.size(); ++r) {
        Run &run = line.runs[r];
        if (run.x + text.width(run.text, run.size) <= room)
            continue;
        run.text = text.elided(run.text, run.size, room - run.x);
        line.runs.resize(r + 1);
        break;
    }
    // Needs at least one run, which wrap() ensures. The end is measured after the cut, so it
    // includes the ellipsis.
    const Run &last = line.runs.constLast();
    line.end = last.x + text.width(last.text, last.size);
}

} // namespace plimsy
