#include "line_role.h"

#include <algorithm>
#include <QRegularExpression>

namespace plimsy {

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

// Names songbooks give their parts, in the languages our users write in
// most; a label is such a name, maybe numbered or bracketed.
bool isSectionName(const QString &text)
{
    static const QRegularExpression name(
        QStringLiteral(
            R"(^[\[\(\{<]?\s*(verse|chorus|refrain|bridge|pre-?chorus|post-?chorus|intro|outro|)"
            R"(instrumental|interlude|solo|coda|tag|ending|end|break|riff|hook|vamp|middle ?8|)"
            R"(strophe|couplet|refrain|pont|coro|estribillo|puente|estrofa|ritornello|strofa|)"
            R"(ponte|vers|kehrvers|zwischenspiel|ref\.?)\s*(\d+|[ivx]+)?\s*[\]\)\}>]?\s*[:.]?\s*)"
            R"((x\s*\d+|\d+\s*x)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return name.match(text).hasMatch();
}

} // namespace

LineRole lineRoleOf(const LyricLine &line)
{
    const bool spacesOnly = std::all_of(line.lyrics.begin(), line.lyrics.end(), isSpace);
    if (spacesOnly)
        return line.chords.isEmpty() ? LineRole::Blank : LineRole::ChordsOnly;
    if (!line.chords.isEmpty())
        return LineRole::Lyric;
    const QString text = line.lyrics.trimmed();
    // Short, and either a known name or a few words ending in a colon
    // ("Verse 1:", "R:", "Refrain 2:").
    if (text.size() > 32)
        return LineRole::Lyric;
    if (isSectionName(text))
        return LineRole::Label;
    if (text.endsWith(u':') && text.count(u' ') <= 2)
        return LineRole::Label;
    return LineRole::Lyric;
}

} // namespace plimsy
