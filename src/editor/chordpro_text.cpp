/*
 * Keeps the ChordPro text and the song in step in both directions. Typed text waits in m_pending
 * until the timer or a document signal has applyNow() parse it and replace the song; changes made
 * elsewhere reach rebuild(), which writes the text from the song. A pending edit blocks
 * rebuilding, and m_applying stops an applied edit from coming back as a rewrite.
 */
#include "chordpro_text.h"

#include "format/song_json_text.h"
#include "interchange/chordpro.h"
#include "interchange/import_text.h"
#include "io/file_access.h"
#include "platform/one_shot_timer.h"
#include "song_document.h"

namespace plimsy {

ChordProText::ChordProText(SongDocument &document, TimerFactory &timers, QObject *parent)
    : QObject(parent), m_document(document), m_timers(timers)
{
    for (auto signal : {&SongDocument::edited, &SongDocument::songReplaced})
        connect(&m_document, signal, this, [this] {
            // m_pending is already empty while applyNow() replaces the song, so without this flag
            // rebuild() would overwrite the user's wording with the writer's.
            if (!m_applying)
                rebuild();
        });
    // Typing not yet applied goes in before anything reads or steps the
    // song: a save, an undo.
    connect(&m_document, &SongDocument::pendingEditsWanted, this, &ChordProText::applyNow);
    connect(&m_document, &SongDocument::aboutToStepHistory, this, &ChordProText::applyNow);
}

ChordProText::~ChordProText() = default;

void ChordProText::setActive(bool active)
{
    if (active == m_active)
        return;
    if (!active)
        applyNow();
    // Set before rebuild(), which does nothing while inactive.
    m_active = active;
    if (active)
        rebuild();
}

void ChordProText::rebuild()
{
    if (!m_active)
        return;
    // What the user typed and the song not yet took stays as typed.
    if (m_pending)
        return;
    const QString text = QString::fromUtf8(ChordPro::write(m_document.song()));
    if (text == m_text)
        return;
    m_text = text;
    emit textRebuilt();
}

void ChordProText::edit(const QString &text)
{
    // With an edit pending, even text equal to m_text must be taken: the user has typed back to
    // the start, and the older pending text would otherwise be applied.
    if (!m_pending && text == m_text)
        return;
    m_pending = text;
    // Made when first wanted: most sessions never show the text.
    if (!m_timer)
        m_timer = m_timers.createTimer([this] { applyNow(); });
    m_timer->start(pauseMs);
}

void ChordProText::applyNow()
{
    if (!m_pending)
        return;
    if (m_timer)
        m_timer->cancel();
    // Emptied first, so a nested call during the replacement returns at once. Rejected text stays
    // in m_text as well.
    m_text = *std::exchange(m_pending, std::nullopt);
    const QStringList lines = splitImportLines(m_text);
    const QList<ChordProSyntaxError> errors = chordProSyntaxErrors(lines);
    if (!errors.isEmpty()) {
        QStringList said;
        for (const ChordProSyntaxError &error : errors.mid(0, 3))
            said.append(QStringLiteral("Line %1: %2").arg(error.line + 1).arg(error.reason));
        if (errors.size() > 3)
            said.append(QStringLiteral("and more"));
        setProblems(said.join(QStringLiteral("; ")) +
                        QStringLiteral(". The song stays as it was until this is mended."),
                    errors);
        return;
    }
    ChordPro::Import read = ChordPro::read(lines);
    // The layout is no part of ChordPro: the song keeps its own.
    read.song.layout = m_document.song().layout;
    const QByteArray songText = songToJsonText(read.song);
    if (songText.size() > maxInputFileBytes) {
        setProblems(QStringLiteral("This text would make a song too large to open again. The song "
                                   "stays as it was."),
                    {});
        return;
    }
    // Said before the comparison below, so that notes on omitted text appear even when the song
    // comes out the same.
    setProblems(read.notes.isEmpty() ? QString() : read.notes.sentence(), {});
    // An equal song is not replaced, which avoids an empty undo step. The layout copied above is
    // part of this comparison.
    if (songText == m_document.text())
        return;
    m_applying = true;
    m_document.replaceAsEdit(std::move(read.song));
    m_applying = false;
}

void ChordProText::setProblems(const QString &problems, const QList<ChordProSyntaxError> &errors)
{
    if (problems == m_problems && errors == m_errors)
        return;
    m_problems = problems;
    m_errors = errors;
    emit problemsChanged();
}

} // namespace plimsy
