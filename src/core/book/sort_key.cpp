#include "sort_key.h"

namespace plimsy {

QString bookSortKey(const QString &text)
{
    QString key;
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
    return key.trimmed();
}

} // namespace plimsy
