/*
 * Readies a text for a one-line message in two separate steps. The escaping walks the text by code
 * point and writes control and misleading characters out in visible form; the cutting shortens a
 * text and tells how much it left out. Escaping can lengthen a text, so a limit on what is shown
 * has to be applied after it.
 */
#include "message_text.h"

namespace plimsy {

bool isDeceptiveInvisible(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
           c == 0x200F || c == 0x061C || c == 0x200B || c == 0x2060 || c == 0xFEFF;
}

QString escapedForMessage(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        // An unpaired surrogate reaches these tests as it stands: U+DCE9 carries the byte E9 and
        // is shown as "\xe9".
        if (c == u'\n' || c == u'\r')
            out += u' ';
        else if (c == 0x1B)
            out += QLatin1String("\\e");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c >= 0xDC80 && c <= 0xDCFF) // a name's byte that is not UTF-8
            out += QStringLiteral("\\x%1").arg(uint(c - 0xDC00), 2, 16, QLatin1Char('0'));
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
        else if (isDeceptiveInvisible(c))
            out += QStringLiteral("\\u%1").arg(QString::number(uint(c), 16).toUpper());
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString cutForMessage(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype cut = limit;
    // A cut inside a surrogate pair moves back one unit, so the whole pair counts as left out. The
    // limit must be at least 1 here.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return QStringLiteral("%1\u2026 (%2 more characters)")
        .arg(text.left(cut))
        .arg(text.size() - cut);
}

} // namespace plimsy
