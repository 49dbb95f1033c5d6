/*
 * Turns a title or name into a key whose plain text order is the filing order, by dropping
 * accents, case and one leading article and then padding numbers.
 */
#include "sort_key.h"

namespace plimsy {

QString bookSortKey(const QString &text)
{
    QString key;
    // Decomposition splits "é" into "e" and a combining mark, which the loop can then leave out.
    const QString decomposed = text.trimmed().normalized(QString::NormalizationForm_KD);
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            key.append(c);
    }
    key = key.toCaseFolded();
    for (const QLatin1String article :
         {QLatin1String("the "), QLatin1String("a "), QLatin1String("an ")}) {
        if (key.startsWith(article) && key.size() > article.size()) {
            key.remove(0, article.size());
            break;
        }
    }
    // Numbers by their value: "Hymn 2" before "Hymn 10".
    QString padded;
    padded.reserve(key.size());
    key = key.trimmed();
    for (qsizetype i = 0; i < key.size();) {
        if (!key[i].isDigit()) {
            padded.append(key[i++]);
            continue;
        }
        qsizetype end = i;
        while (end < key.size() && key[end].isDigit())
            ++end;
        const QStringView digits = QStringView(key).mid(i, end - i);
        // "hymn 2" becomes "hymn 000000000002", ahead of "hymn 000000000010"; runs of twelve or
        // more digits stay as they are.
        if (digits.size() < 12)
            padded.append(QString(12 - digits.size(), u'0'));
        padded.append(digits);
        i = end;
    }
    return padded;
}

} // namespace plimsy
