/*
 * Measures text by the columns it fills instead of its UTF-16 units, with a surrogate pair counted
 * as one character. Tabs must go through expandTabs first, because startColumns and width do not
 * run them to a tab stop.
 */
#include "text_columns.h"

#include <unicode/uchar.h>

namespace plimsy::TextColumns {

int widthOf(char32_t codePoint)
{
    // Characters of ambiguous width count as one column.
    const int width = u_getIntPropertyValue(UChar32(codePoint), UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

QString expandTabs(const QString &text)
{
    if (!text.contains(u'\t'))
        return text;
    QString expanded;
    int column = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\t') {
            // At column 5 this gives 3 spaces, at column 8 a full 8.
            const int spaces = 8 - column % 8;
            expanded.append(QString(spaces, u' '));
            column += spaces;
            continue;
        }
        expanded.append(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            expanded.append(text[++i]);
            column += widthOf(QChar::surrogateToUcs4(c, text[i]));
        } else if (!c.isLowSurrogate()) {
            column += widthOf(c.unicode());
        }
    }
    return expanded;
}

QList<int> startColumns(const QString &text)
{
    QList<int> columns;
    columns.reserve(text.size() + 1);
    int column = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        columns.append(column);
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // The pair's second unit needs its own entry, or later indexes would shift.
            columns.append(column);
            column += widthOf(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            column += widthOf(c.unicode());
        }
    }
    // "a", a kanji and "b" give 0, 1, 3, 4.
    columns.append(column);
    return columns;
}

int width(const QString &text)
{
    // Empty text still has one entry, 0.
    return startColumns(text).constLast();
}

} // namespace plimsy::TextColumns
