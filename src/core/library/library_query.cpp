/*
 * Turns the text of a search box into a LibraryQuery, and its words into an FTS5 match expression.
 * parse() cuts the text at whitespace and sorts each part by the field name before its first
 * colon; matchExpression() then joins the words with AND, so a song has to match them all. Tags
 * and key are not part of that expression and have to be applied separately.
 */
#include "library_query.h"

#include <QRegularExpression>

namespace plimsy {

namespace {

// A word for FTS5: quoted (its own quotes doubled), a prefix.
QString prefixTerm(const QString &word, const QString &column = {})
{
    QString quoted = word;
    quoted.replace(u'"', QStringLiteral("\"\""));
    const QString term = u'"' + quoted + QStringLiteral("\"*");
    // With the column "title", the word shen becomes title : "shen"*.
    return column.isEmpty() ? term : column + QStringLiteral(" : ") + term;
}

// The words of a text as the index's tokenizer sees them: letters and
// digits, the rest separating.
QStringList wordsOf(const QString &text)
{
    // \p{M} keeps combining marks with their letters, so a decomposed accent does not split a
    // word. An apostrophe does: "don't" gives "don" and "t".
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}\\p{M}]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

} // namespace

LibraryQuery LibraryQuery::parse(const QString &text)
{
    LibraryQuery query;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // A field covers only its own part: in "title:silent night", "night" is searched for anywhere.
    for (const QString &part : text.split(spaces, Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(u':');
        // A colon at the very start names no field, so ":G" stays a plain word.
        const QString field = colon > 0 ? part.left(colon).toLower() : QString();
        const QString value = colon > 0 ? part.mid(colon + 1) : part;
        // A later key replaces an earlier one, while tags add up. "key:" or "tag:" with nothing
        // after it falls through to the last branch and is searched for as a word, as is a part
        // with an unknown field: "10:30" gives "10" and "30".
        if (field == u"key" && !value.isEmpty())
            query.key = value;
        else if (field == u"tag" && !value.isEmpty())
            query.tags.append(value.toLower());
        else if (field == u"title")
            query.titleWords += wordsOf(value);
        else if (field == u"artist")
            query.artistWords += wordsOf(value);
        else
            query.words += wordsOf(part);
    }
    return query;
}

bool LibraryQuery::isEmpty() const
{
    return words.isEmpty() && titleWords.isEmpty() && artistWords.isEmpty() && tags.isEmpty() &&
           key.isEmpty();
}

QString LibraryQuery::matchExpression() const
{
    QStringList terms;
    for (const QString &word : words)
        terms.append(prefixTerm(word));
    for (const QString &word : titleWords)
        terms.append(prefixTerm(word, QStringLiteral("title")));
    for (const QString &word : artistWords)
        terms.append(prefixTerm(word, QStringLiteral("artist")));
    // Empty when only tags or a key were given, even though isEmpty() is then false.
    return terms.join(QStringLiteral(" AND "));
}

} // namespace plimsy
