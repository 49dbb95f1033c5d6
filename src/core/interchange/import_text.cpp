/*
 * Tests whether raw bytes are text, decodes them and splits the result into lines. The test and
 * the decoder both take a UTF-16 byte order mark as the sign of that encoding and treat other
 * bytes as UTF-8. The decoder does not run the test itself, so a caller that wants binary data
 * refused must do so first.
 */
#include "import_text.h"

#include "text/utf8_decoder.h"

#include <QStringDecoder>

namespace plimsy {

QString decodeImportText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(bytes.sliced(2));
        // A NUL character or half a surrogate pair could never be written
        // back out as text: each becomes U+FFFD, as broken UTF-8 does.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // A valid pair is stepped over whole, or its low half would be replaced as a lone one.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (c.isSurrogate() || c.isNull())
                text[i] = QChar::ReplacementCharacter;
        }
        return text;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return decodeUtf8Leniently(bytes);
}

QStringList splitImportLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        // Skipping the "\n" makes "a\r\nb" two lines, with no empty one between.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool looksLikeText(QByteArrayView bytes)
{
    // Plain Latin letters in UTF-16 contain zero bytes, so the NUL test below would refuse them.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return bytes.size() % 2 == 0;
    return !bytes.contains('\0');
}

} // namespace plimsy
