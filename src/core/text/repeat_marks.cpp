/*
 * Decides whether a line marks a repeat: the line type is tried first, then the lyric and the
 * annotations against one shared pattern. Chord symbols are not looked at.
 */
#include "repeat_marks.h"

#include "model/lyric_line.h"

#include <QRegularExpression>

namespace plimsy {

namespace {

bool isRepeatText(const QString &text)
{
    // "x2", "2x", "(x3)", "×2", "repeat chorus": the marks players write.
    static const QRegularExpression mark(
        QStringLiteral(
            "(^|[\\s(\\[])(?:[x\u00D7]\\s?\\d+|\\d+\\s?[x\u00D7])($|[\\s)\\].,:])|\\brepeat\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // A count must stand apart: "(x3)" matches, "x2y" does not.
    return mark.match(text).hasMatch();
}

} // namespace

bool marksARepeat(const LyricLine &line)
{
    if (line.type == LineType::ChorusRecall)
        return true;
    if (isRepeatText(line.lyrics))
        return true;
    for (const Chord &annotation : line.annotations) {
        if (isRepeatText(annotation.symbol))
            return true;
    }
    return false;
}

} // namespace plimsy
