/*
 * Turns file names from system bytes into QString and back without losing a byte. Well-formed
 * sequences are decoded as text, while each malformed byte becomes one code unit above escapeBase:
 * a lone 0xE9 becomes U+DCE9. The way back cuts the path at such units and encodes the text
 * between them as UTF-8.
 */
#include "native_path.h"

#include "text/utf8_decoder.h"

namespace plimsy {

namespace {

constexpr char16_t escapeBase = 0xDC00;

} // namespace

QString pathFromNativeBytes(QByteArrayView bytes)
{
    QString path;
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const Utf8Step step = utf8StepAt(bytes, i);
        if (step.wellFormed) {
            appendCodePoint(path, step.codePoint);
        } else {
            // Every byte of the malformed part is carried on its own.
            for (qsizetype k = 0; k < step.length; ++k)
                path.append(QChar(char16_t(escapeBase + static_cast<unsigned char>(bytes[i + k]))));
        }
        i += step.length;
    }
    return path;
}

QByteArray nativeBytesFromPath(const QString &path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            bytes.append(QStringView(path).sliced(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        // A low surrogate after a high one is half of a real character, such as an emoji, and must
        // stay in the run to be encoded with its partner.
        const bool lone = QChar::isLowSurrogate(unit) &&
                          (i == 0 || !QChar::isHighSurrogate(path[i - 1].unicode()));
        if (lone && unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF) {
            flushRun(i);
            bytes.append(char(unit - escapeBase));
            runStart = i + 1;
        }
    }
    flushRun(path.size());
    return bytes;
}

} // namespace plimsy
