/*
 * Joins tags into one line of text and splits such text into a cleaned list again. A tag cannot
 * contain a comma, since that is where the text is split.
 */
#include "song_tags.h"

#include <QSet>

namespace plimsy {

namespace {

constexpr int maxTags = 100;
constexpr int maxTagLength = 100;

} // namespace

QString tagsText(const QStringList &tags)
{
    return tags.join(QStringLiteral(", "));
}

QStringList tagsFromText(const QString &text)
{
    QStringList tags;
    QSet<QString> seen;
    for (QString tag : text.split(u',')) {
        // The second trim is needed because the cut may fall just after a space inside the tag.
        tag = tag.simplified().left(maxTagLength).trimmed();
        // Case folding is used only to compare; the first spelling is kept, so "Folk, folk" gives
        // "Folk".
        if (tag.isEmpty() || seen.contains(tag.toCaseFolded()))
            continue;
        seen.insert(tag.toCaseFolded());
        tags.append(tag);
        // Only kept tags count towards the limit, not blanks or repeats.
        if (tags.size() == maxTags)
            break;
    }
    return tags;
}

} // namespace plimsy
