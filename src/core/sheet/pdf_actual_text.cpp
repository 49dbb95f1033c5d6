/*
 * Gives the text of a finished PDF a readable form: the glyph lines of its text objects are
 * wrapped in marked spans that name the characters they stand for. The cross-reference table leads
 * through the page tree to the content streams, whose text objects are matched, in page order, one
 * to one with the runs noted while drawing. Changed streams are appended after the old bytes with
 * a new cross-reference section. Where the structure or the counts don't agree, the caller gets
 * the input back unchanged, so a half-named PDF is never returned.
 */
#include "pdf_actual_text.h"

#include <map>
#include <optional>
#include <QHash>
#include <QList>
#include <zlib.h>

namespace plimsy {

namespace {

// A page stream larger than this is not ours to inflate.
constexpr qsizetype maxInflatedSize = 256 * 1024 * 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Skips white space, reads digits and leaves `at` just behind them, so calls in a row read
// successive numbers: "0000000017 00000 n" gives 17, then 0, with `at` before the "n". No sign is
// accepted.
std::optional<qint64> numberAt(const QByteArray &text, qsizetype &at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    const qsizetype start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    // Twelve digits hold the ten-digit offsets of a cross-reference table and stay far below what
    // toLongLong can overflow on.
    if (at == start || at - start > 12)
        return std::nullopt;
    return text.mid(start, at - start).toLongLong();
}

// "N 0 R" after `key` in a dictionary's text.
std::optional<int> referenceAfter(const QByteArray &dictionary, const QByteArray &key)
{
    // Plain text search; the first match counts.
    qsizetype at = dictionary.indexOf(key);
    if (at < 0)
        return std::nullopt;
    at += key.size();
    const auto number = numberAt(dictionary, at);
    const auto generation = numberAt(dictionary, at);
    while (at < dictionary.size() && isSpace(dictionary[at]))
        ++at;
    // The closing R tells a reference from a direct value: "/Length 12 0 R" gives 12, while
    // "/Length 1234" followed by another key has no second number and gives nothing.
    if (!number || !generation || at >= dictionary.size() || dictionary[at] != 'R' ||
        *number > INT_MAX)
        return std::nullopt;
    return int(*number);
}

// The objects of a PDF by its cross-reference table.
class PdfObjects
{
public:
    explicit PdfObjects(const QByteArray &pdf) : m_pdf(pdf) {}

    // Must succeed before the other methods are used; they rely on the offsets and the trailer
    // gathered here.
    bool read()
    {
        // The last one in the file counts, since each appended update ends with its own.
        const qsizetype keyword = m_pdf.lastIndexOf("startxref");
        if (keyword < 0)
            return false;
        qsizetype at = keyword + 9;
        const auto start = numberAt(m_pdf, at);
        // Accepts a classic table alone; a cross-reference stream begins with an object header
        // instead and is refused here.
        if (!start || *start >= m_pdf.size() || m_pdf.mid(*start, 4) != "xref")
            return false;
        m_startXref = *start;
        at = *start + 4;
        // Each subsection is a line "first count" and then that many entries: "4 2" describes
        // objects 4 and 5. Just the section startxref names is read, without following /Prev, so
        // objects listed in older sections stay unknown.
        for (;;) {
            while (at < m_pdf.size() && isSpace(m_pdf[at]))
                ++at;
            if (m_pdf.mid(at, 7) == "trailer")
                break;
            const auto first = numberAt(m_pdf, at);
            const auto count = numberAt(m_pdf, at);
            if (!first || !count || *count > 1000000)
                return false;
            for (qint64 i = 0; i < *count; ++i) {
                const auto offset = numberAt(m_pdf, at);
                const auto generation = numberAt(m_pdf, at);
                while (at < m_pdf.size() && isSpace(m_pdf[at]))
                    ++at;
                if (!offset || !generation || at >= m_pdf.size())
                    return false;
                // Free entries ("f") are left out, so looking them up later fails like an unknown
                // number.
                if (m_pdf[at] == 'n' && *offset < m_pdf.size())
                    m_offsets.insert(int(*first + i), *offset);
                ++at;
            }
        }
        const qsizetype end = m_pdf.indexOf("startxref", at);
        m_trailer = m_pdf.mid(at, end - at);
        return true;
    }

    qsizetype startXref() const { return m_startXref; }
    const QByteArray &trailer() const { return m_trailer; }

    // An object's text from after "N 0 obj" up to "stream" or "endobj".
    std::optional<QByteArray> dictionary(int number) const
    {
        const auto it = m_offsets.constFind(number);
        if (it == m_offsets.constEnd())
            return std::nullopt;
        const QByteArray header = QByteArray::number(number) + " 0 obj";
        // Guards against an offset that points elsewhere, and refuses generations other than 0,
        // which the rest of the class takes for granted.
        if (m_pdf.mid(*it, header.size()) != header)
            return std::nullopt;
        const qsizetype from = *it + header.size();
        qsizetype to = m_pdf.indexOf("endobj", from);
        const qsizetype stream = m_pdf.indexOf("stream", from);
        // The first of the two words ends the text. For an object without a stream, the next
        // "stream" belongs to a later object and lies behind "endobj".
        if (stream >= 0 && (to < 0 || stream < to))
            to = stream;
        if (to < 0)
            return std::nullopt;
        return m_pdf.mid(from, to - from);
    }

    // A stream's bytes as stored (still filtered).
    std::optional<QByteArray> streamBytes(int number) const
    {
        const auto dict = dictionary(number);
        if (!dict)
            return std::nullopt;
        // Stays -1 when no length can be read, which the check before the return turns into a
        // failure.
        qint64 length = -1;
        if (const auto lengthObject = referenceAfter(*dict, "/Length")) {
            // An indirect length is an object whose whole text is the number.
            const auto value = dictionary(*lengthObject);
            qsizetype at = 0;
            if (const auto n = value ? numberAt(*value, at) : std::nullopt)
                length = *n;
        } else if (qsizetype at = dict->indexOf("/Length"); at >= 0) {
            at += 7;
            if (const auto n = numberAt(*dict, at))
                length = *n;
        }
        // Adds up the parts before the data: offset, digits of the number, " 0 obj", dictionary,
        // "stream". Object 12 at offset 100 with 40 bytes of dictionary gives 100 + 2 + 6 + 40 + 6
        // = 154, the byte after "stream".
        qsizetype data = m_offsets.value(number) + QByteArray::number(number).size() + 6 +
                         dict->size() + 6; // "stream"
        if (m_pdf.mid(data, 1) == "\r")
            ++data;
        // The data starts after the line feed, with or without a carriage return before it. The
        // length must also end inside the file, or mid would quietly return fewer bytes.
        if (m_pdf.mid(data, 1) != "\n" || length < 0 || data + 1 + length > m_pdf.size())
            return std::nullopt;
        return m_pdf.mid(data + 1, length);
    }

    // The pages' content streams, in page order.
    std::optional<QList<int>> pageContents() const
    {
        const auto root = referenceAfter(m_trailer, "/Root");
        const auto catalog = root ? dictionary(*root) : std::nullopt;
        const auto pages = catalog ? referenceAfter(*catalog, "/Pages") : std::nullopt;
        QList<int> contents;
        if (!pages || !collectContents(*pages, contents, 0))
            return std::nullopt;
        return contents;
    }

private:
    // Walks the tree depth first, so the order of /Kids becomes the page order. On failure
    // `contents` may be partly filled; pageContents then drops it.
    bool collectContents(int node, QList<int> &contents, int depth) const
    {
        const auto dict = dictionary(node);
        // The depth limit also ends the walk when nodes refer to each other in a circle.
        if (!dict || depth > 16)
            return false;
        if (dict->contains("/Type /Pages")) {
            qsizetype at = dict->indexOf("/Kids");
            const qsizetype open = at < 0 ? -1 : dict->indexOf('[', at);
            const qsizetype close = open < 0 ? -1 : dict->indexOf(']', open);
            if (close < 0)
                return false;
            at = open + 1;
            for (;;) {
                // Fails at the closing bracket, which is no digit, and so ends the list.
                const auto kid = numberAt(*dict, at);
                if (!kid)
                    break;
                const auto generation = numberAt(*dict, at);
                while (at < close && isSpace(dict->at(at)))
                    ++at;
                if (!generation || dict->at(at) != 'R' || *kid > INT_MAX ||
                    !collectContents(int(*kid), contents, depth + 1))
                    return false;
                ++at;
            }
            return true;
        }
        // A page needs a single stream by reference; an array of streams starts with a bracket,
        // yields no reference and fails the whole walk.
        const auto content = referenceAfter(*dict, "/Contents");
        if (!content)
            return false;
        contents.append(*content);
        return true;
    }

    // A reference, not a copy: the bytes must outlive this object.
    const QByteArray &m_pdf;
    // Object number to the position of its "N 0 obj" header, for entries in use.
    QHash<int, qsizetype> m_offsets;
    qsizetype m_startXref = 0;
    QByteArray m_trailer;
};

std::optional<QByteArray> inflated(const QByteArray &bytes)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    QByteArray out;
    // A first guess, doubled whenever it fills up: 1000 bytes in start with 4096 out, then 8192.
    out.resize(std::max<qsizetype>(bytes.size() * 4, 4096));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    int result = Z_OK;
    while (result == Z_OK) {
        if (qsizetype(stream.total_out) == out.size()) {
            // Leaves `result` at Z_OK, so an output that reaches the limit without ending counts
            // as failed below.
            if (out.size() >= maxInflatedSize)
                break;
            out.resize(std::min(out.size() * 2, maxInflatedSize));
        }
        // Set anew in each round, because resize may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + stream.total_out);
        stream.avail_out = uInt(out.size() - qsizetype(stream.total_out));
        result = inflate(&stream, Z_NO_FLUSH);
    }
    const qsizetype size = qsizetype(stream.total_out);
    inflateEnd(&stream);
    // Cut-off or damaged data never reaches the stream's end, and partial output is not handed on.
    if (result != Z_STREAM_END)
        return std::nullopt;
    out.resize(size);
    return out;
}

std::optional<QByteArray> deflated(const QByteArray &bytes)
{
    // compressBound is the worst case; compress2 then puts the real length into `size`, to which
    // the buffer is cut.
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(bytes.data()), uLong(bytes.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return std::nullopt;
    out.resize(qsizetype(size));
    return out;
}

QByteArray actualTextOperator(const QString &text)
{
    // The byte order mark FEFF declares UTF-16, and each code unit follows as four digits: "Aé"
    // becomes FEFF004100E9. An empty text gives <>, a span that reads as nothing.
    QByteArray hex = text.isEmpty() ? QByteArray() : QByteArray("FEFF");
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return "/Span << /ActualText <" + hex + "> >> BDC\n";
}

// Where a line starting at `at` ends (past its newline).
qsizetype lineEnd(const QByteArray &text, qsizetype at)
{
    const qsizetype newline = text.indexOf('\n', at);
    return newline < 0 ? text.size() : newline + 1;
}

QByteArrayView lineAt(const QByteArray &text, qsizetype at)
{
    const qsizetype end = lineEnd(text, at);
    // A view into `text`, valid only as long as that array is unchanged.
    return QByteArrayView(text).sliced(at, end - at).trimmed();
}

// A text object as Qt writes it: "BT", a line setting the font and matrix,
// then one "Td <glyph> Tj" line per glyph, "ET". A span goes inside it,
// around the glyphs, so a reader closing the span still has the text's font
// and matrix to place the named text by.
struct TextObject
{
    qsizetype firstGlyphAt = 0; // the first "Tj" line
    qsizetype endAt = 0;        // the "ET" line
    qsizetype glyphs = 0;
};

// An empty list means no text at all; nullopt means a text object of another shape, whose glyphs
// could not be counted reliably.
std::optional<QList<TextObject>> textObjects(const QByteArray &content)
{
    QList<TextObject> objects;
    qsizetype at = 0;
    while (at < content.size()) {
        if (lineAt(content, at) != "BT") {
            at = lineEnd(content, at);
            continue;
        }
        TextObject object;
        object.firstGlyphAt = -1;
        qsizetype inside = lineEnd(content, at);
        for (;;) {
            if (inside >= content.size())
                return std::nullopt;
            const QByteArrayView line = lineAt(content, inside);
            if (line == "ET")
                break;
            // Font and matrix lines may come before the first glyph line, but after it nothing
            // except "Tj" lines up to "ET", so a span from firstGlyphAt to endAt encloses glyphs
            // alone.
            if (line.endsWith("Tj")) {
                if (object.firstGlyphAt < 0)
                    object.firstGlyphAt = inside;
                ++object.glyphs;
            } else if (line.endsWith("TJ") || line == "BT" || object.firstGlyphAt >= 0) {
                return std::nullopt; // not the shape written above
            }
            inside = lineEnd(content, inside);
        }
        if (object.firstGlyphAt < 0)
            return std::nullopt;
        object.endAt = inside;
        objects.append(object);
        at = lineEnd(content, inside);
    }
    return objects;
}

} // namespace

// `glyphCounts` and `textOfRun` run in parallel, one entry per text object in drawing order;
// `textOfRun` gives an index into `texts`, and an index outside that list leaves the run unnamed.
QByteArray withActualText(const QByteArray &pdf, const DrawnGlyphRuns &drawn)
{
    if (drawn.texts.isEmpty() || drawn.glyphCounts.size() != drawn.textOfRun.size())
        return pdf;
    PdfObjects objects(pdf);
    if (!objects.read())
        return pdf;
    const auto contents = objects.pageContents();
    if (!contents)
        return pdf;

    struct Replacement
    {
        QByteArray stream;
        bool compressed = false;
    };
    std::map<int, Replacement> replaced; // content stream objects, rewritten
    // Counts on across the pages; it must not start again with each stream.
    qsizetype run = 0;
    for (const int content : *contents) {
        const auto stored = objects.streamBytes(content);
        const auto dictionary = objects.dictionary(content);
        if (!stored || !dictionary)
            return pdf;
        const bool compressed = dictionary->contains("/FlateDecode");
        // Other filters cannot be undone here, so their text objects could not be counted.
        if (!compressed && dictionary->contains("/Filter"))
            return pdf;
        const auto text = compressed ? inflated(*stored) : std::optional<QByteArray>(*stored);
        const auto texts = text ? textObjects(*text) : std::nullopt;
        if (!texts)
            return pdf;
        QByteArray mended;
        // How much of the old stream is already in `mended`; skipped runs are carried along with
        // the next slice.
        qsizetype copied = 0;
        bool changed = false;
        qsizetype lastText = -1;
        for (qsizetype i = 0; i < texts->size(); ++i, ++run) {
            // The glyph count checks that runs and text objects are still in step; one extra or
            // lost object would otherwise shift names onto the wrong glyphs.
            if (run >= drawn.glyphCounts.size() || drawn.glyphCounts[run] != (*texts)[i].glyphs)
                return pdf;
            const qsizetype shown = drawn.textOfRun[run];
            if (shown < 0 || shown >= drawn.texts.size()) {
                // An unnamed run ends the sequence: for runs 0, 0, -1, 0 the names are the full
                // text, nothing, no span, and the full text again.
                lastText = -1;
                continue;
            }
            // The first run of a shaped text carries all of it; runs after
            // it (other fonts of the same text) are named as nothing, so
            // nothing is read twice.
            const QString named = shown == lastText ? QString() : drawn.texts[shown];
            lastText = shown;
            const TextObject &object = (*texts)[i];
            mended += QByteArrayView(*text).sliced(copied, object.firstGlyphAt - copied);
            mended += actualTextOperator(named);
            mended += QByteArrayView(*text).sliced(object.firstGlyphAt,
                                                   object.endAt - object.firstGlyphAt);
            mended += "EMC\n";
            copied = object.endAt;
            changed = true;
        }
        if (!changed)
            continue;
        mended += QByteArrayView(*text).sliced(copied);
        const auto stream = compressed ? deflated(mended) : std::optional<QByteArray>(mended);
        if (!stream)
            return pdf;
        replaced[content] = Replacement{*stream, compressed};
    }
    // Runs left over mean that something drawn was not found in the pages, so the matching cannot
    // be relied on.
    if (run != drawn.glyphCounts.size() || replaced.empty())
        return pdf;

    const auto root = referenceAfter(objects.trailer(), "/Root");
    const auto info = referenceAfter(objects.trailer(), "/Info");
    qsizetype sizeAt = objects.trailer().indexOf("/Size");
    // The 5 steps over "/Size" itself; numberAt then moves `sizeAt` on.
    const auto size = sizeAt < 0 ? std::nullopt : numberAt(objects.trailer(), sizeAt += 5);
    if (!root || !size)
        return pdf;

    // The old bytes stay in place, so the offsets in the old table remain right.
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    QByteArray table = "xref\n";
    for (const auto &[number, replacement] : replaced) {
        // The entry must be made before the object is appended, while out.size() is still the
        // object's offset. Ten digits and the ten characters after them make the 20 bytes the
        // format demands per entry.
        table += QByteArray::number(number) + " 1\n" +
                 QByteArray::number(out.size()).rightJustified(10, '0') + " 00000 n \n";
        // Reusing the number makes the pages' references lead to the new stream. Its dictionary is
        // written afresh, and the line feed before "endstream" is not part of /Length.
        out += QByteArray::number(number) + " 0 obj\n<<\n/Length " +
               QByteArray::number(replacement.stream.size()) + "\n";
        if (replacement.compressed)
            out += "/Filter /FlateDecode\n";
        out += ">>\nstream\n" + replacement.stream + "\nendstream\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += table;
    // /Size stays as it was, since no new object numbers are given out.
    out += "trailer\n<<\n/Size " + QByteArray::number(*size) + "\n/Root " +
           QByteArray::number(*root) + " 0 R\n";
    if (info)
        out += "/Info " + QByteArray::number(*info) + " 0 R\n";
    // Readers find unchanged objects through /Prev, which names the old table.
    out += "/Prev " + QByteArray::number(objects.startXref()) + "\n>>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace plimsy
