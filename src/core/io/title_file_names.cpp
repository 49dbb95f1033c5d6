/*
 * Makes file names out of song titles and writes files under names not yet taken. A title is first
 * filtered character by character, then trimmed, cut to a byte budget and trimmed again. The
 * writing half tries numbered names in turn and leaves it to the atomic write to say whether a
 * name was taken.
 */
#include "title_file_names.h"

#include "file_access.h"
#include "text/message_text.h"

#include <QDir>
#include <QTextBoundaryFinder>

namespace plimsy {

namespace {

bool leftOut(QChar c)
{
    // Bidi controls and zero-width characters make a name that reads as
    // something other than what it is.
    return isDeceptiveInvisible(c.unicode());
}

bool replaced(QChar c)
{
    // "AC/DC: Live" becomes "AC-DC- Live": each character is replaced by one dash, and runs are
    // not merged.
    return c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
}

void trimDotsAndSpaces(QString &name)
{
    // Dots and spaces at the ends make hidden or awkward names.
    while (!name.isEmpty() && (name.front() == u'.' || name.front().isSpace()))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
}

// The longest start of `name` of whole graphemes within `budget` UTF-8 bytes.
QString cutToBytes(const QString &name, qsizetype budget)
{
    if (name.toUtf8().size() <= budget)
        return name;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    qsizetype start = 0;
    // Stops at the first grapheme that goes over the budget. With 200 bytes and characters of 3
    // bytes each, 66 are kept (198 bytes), as the 67th would make 201.
    while (graphemes.toNextBoundary() != -1) {
        const qsizetype end = graphemes.position();
        bytes += QStringView(name).mid(start, end - start).toUtf8().size();
        if (bytes > budget)
            break;
        kept = end;
        start = end;
    }
    return name.left(kept);
}

} // namespace

QString fileNameForTitle(const QString &title, const QString &fallback)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        if (!leftOut(c))
            name.append(replaced(c) ? QChar(u'-') : c);
    }
    trimDotsAndSpaces(name);
    name = cutToBytes(name, maxFileNameBytes);
    // The cut may have left a space or dot at the end, so the name is trimmed a second time.
    trimDotsAndSpaces(name);
    return name.isEmpty() ? fallback : name;
}

FreeNameWrite writeUnderFreeName(const QString &folder, const QString &name,
                                 const QString &extension, QByteArrayView bytes)
{
    const QDir dir(folder);
    FreeNameWrite result;
    for (int n = 1;; ++n) {
        result.path =
            dir.filePath(n == 1 ? name + extension
                                : QStringLiteral("%1 (%2)%3").arg(name).arg(n).arg(extension));
        const NewFileResult written = writeNewFileAtomically(result.path, bytes);
        // Only a taken name leads to another try; any other failure ends the search, with the path
        // that was tried and its error.
        if (!written.nameTaken) {
            result.error = written.error;
            return result;
        }
        if (n == 100000) {
            result.error =
                QStringLiteral("no free name is left for '%1' in '%2'").arg(name, folder);
            return result;
        }
    }
}

} // namespace plimsy
