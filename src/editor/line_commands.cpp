/*
 * Turns chosen lines into clipboard data and clipboard data back into lines, which then enter the
 * song through the document's insertLines. Copy offers the same lines in three formats; paste
 * tries the exact one first and falls back to text only when that gives no lines. Paste does all
 * its reading and checking before it touches the document, so every early return leaves the song
 * unchanged.
 */
#include "line_commands.h"

#include "format/song_json_text.h"
#include "interchange/song_import.h"
#include "io/file_access.h"
#include "platform/user_prompts.h"
#include "song_document.h"
#include "text/inline_chords.h"
#include "text/pasted_text.h"

#include <QMimeData>

namespace plimsy {

namespace {

// Indices outside the song are skipped, so the result can be shorter than the list or empty. The
// order of the indices is kept.
QList<LyricLine> linesAt(const Song &song, const QList<int> &indices)
{
    QList<LyricLine> lines;
    lines.reserve(indices.size());
    for (int index : indices) {
        if (index >= 0 && index < song.lines.size())
            lines.append(song.lines[index]);
    }
    return lines;
}

const QString tooLargeMessage =
    QStringLiteral("Failed to paste. The song would be too large to open.");
const QString noLinesMessage =
    QStringLiteral("Nothing to paste: the clipboard holds no lines of text.");

} // namespace

LineCommands::LineCommands(SongDocument &document, UserPrompts &prompts)
    : m_document(document), m_prompts(prompts)
{}

std::unique_ptr<QMimeData> LineCommands::copy(const QList<int> &indices) const
{
    Song copied;
    copied.lines = linesAt(m_document.song(), indices);
    auto mime = std::make_unique<QMimeData>();
    // Without lines the result is still an object, but one that carries no format.
    if (copied.lines.isEmpty())
        return mime;
    mime->setData(linesMimeType, songToJsonText(copied));
    mime->setData(chordProMimeType, exportSong(copied, ImportFormat::ChordPro));
    QStringList text;
    text.reserve(copied.lines.size());
    for (const LyricLine &line : std::as_const(copied.lines))
        text.append(withInlineChords(line));
    mime->setText(text.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return mime;
}

int LineCommands::paste(const QMimeData &mime, int at)
{
    QList<LyricLine> lines;
    if (mime.hasFormat(linesMimeType)) {
        try {
            lines = songFromJsonText(mime.data(linesMimeType)).lines;
        } catch (const std::exception &) {
            // Not lines of ours after all: read as text below.
        }
    }
    // Also reached when our own format was there but could not be read or held no lines.
    if (lines.isEmpty() && mime.hasText()) {
        // Text from another program, read as Open reads a file of it. One
        // bad character in copied text is no reason to refuse the rest.
        const QString text = mime.text();
        const SongImport import = looksBinary(text)
                                      ? SongImport()
                                      : importSong(cleanedPastedText(text).toUtf8(), QString());
        if (!import.song) {
            m_prompts.showError(import.tooLarge ? tooLargeMessage : noLinesMessage);
            return 0;
        }
        lines = import.song->lines;
    }
    if (lines.isEmpty())
        return 0;
    // The size is tried on a copy of the whole song, since lines that are small by themselves can
    // still push it over the limit. The copy takes them at its end, whatever `at` says, as only
    // the size counts here.
    Song pasted = m_document.song();
    pasted.lines.append(lines);
    if (songToJsonText(pasted).size() > maxInputFileBytes) {
        m_prompts.showError(tooLargeMessage);
        return 0;
    }
    // A place outside the song means its end: with 5 lines, both -1 and 6 become 5.
    if (at < 0 || at > m_document.song().lines.size())
        at = int(m_document.song().lines.size());
    m_document.insertLines(at, lines);
    return int(lines.size());
}

int LineCommands::duplicate(const QList<int> &indices)
{
    const QList<LyricLine> lines = linesAt(m_document.song(), indices);
    if (lines.isEmpty())
        return -1;
    int last = -1;
    for (int index : indices)
        last = std::max(last, index);
    m_document.insertLines(last + 1, lines);
    return last + 1;
}

} // namespace plimsy
