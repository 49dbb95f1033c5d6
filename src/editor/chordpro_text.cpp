#include "chordpro_text.h"

#include "format/song_json_text.h"
#include "interchange/chordpro.h"
#include "interchange/import_text.h"
#include "platform/one_shot_timer.h"
#include "song_document.h"

namespace plimsy {

ChordProText::ChordProText(SongDocument &document, TimerFactory &timers, QObject *parent)
    : QObject(parent), m_document(document), m_timers(timers)
{
    for (auto signal : {&SongDocument::edited, &SongDocument::songReplaced})
        connect(&m_document, signal, this, [this] {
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
    m_text = *std::exchange(m_pending, std::nullopt);
    ChordPro::Import read = ChordPro::read(splitImportLines(m_text));
    // The layout is no part of ChordPro: the song keeps its own.
    read.song.layout = m_document.song().layout;
    const QString problems = read.notes.isEmpty() ? QString() : read.notes.sentence();
    if (problems != m_problems) {
        m_problems = problems;
        emit problemsChanged();
    }
    if (songToJsonText(read.song) == m_document.text())
        return;
    m_applying = true;
    m_document.replaceAsEdit(std::move(read.song));
    m_applying = false;
}

} // namespace plimsy
