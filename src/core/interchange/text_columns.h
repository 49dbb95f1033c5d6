#pragma once

#include <QList>
#include <QString>

namespace plimsy {

// Columns of monospace text as chord charts are written: an East Asian wide
// or full-width character (kana, kanji, hangul, full-width forms) takes two
// columns, every other character one, a tab runs to the next multiple of 8.
namespace TextColumns {

int widthOf(char32_t codePoint);

// The text with its tabs replaced by the spaces they stand for.
QString expandTabs(const QString &text);

// The column each UTF-16 index of a tab-free text starts at, one entry more
// than the text's length (the column after its end). The second unit of a
// surrogate pair starts where the first does.
QList<int> startColumns(const QString &text);

// The width of a tab-free text in columns.
int width(const QString &text);

} // namespace TextColumns

} // namespace plimsy
