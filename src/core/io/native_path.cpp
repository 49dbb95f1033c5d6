#include "native_path.h"

namespace plimsy {

namespace {

constexpr char16_t escapeBase = 0xDC00;

// Length of the valid UTF-8 sequence at `i`, or 0 when there is none.
qsizetype validSequenceLength(QByteArrayView bytes, qsizetype i)
{
    const auto at = [&bytes](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead <= 0x7F)
        return 1;
    int needed = 0;
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        lower = lead == 0xE0 ? 0xA0 : 0x80;
        upper = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        lower = lead == 0xF0 ? 0x90 : 0x80;
        upper = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (int k = 1; k <= needed; ++k) {
        if (i + k >= bytes.size())
            return 0;
        const unsigned char next = at(i + k);
        if (next < (k == 1 ? lower : 0x80) || next > (k == 1 ? upper : 0xBF))
            return 0;
    }
    return needed + 1;
}

} // namespace

QString pathFromNativeBytes(QByteArrayView bytes)
{
    QString path;
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = validSequenceLength(bytes, i);
        if (length == 0) {
            path.append(QChar(char16_t(escapeBase + static_cast<unsigned char>(bytes[i]))));
            ++i;
            continue;
        }
        path.append(QString::fromUtf8(bytes.sliced(i, length)));
        i += length;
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
