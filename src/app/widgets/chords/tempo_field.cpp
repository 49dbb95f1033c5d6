/*
 * Keeps a spin box and the song's tempo in step: a changed value goes to the document, and a
 * changed header or song comes back through showSong().
 */
#include "tempo_field.h"

#include "song_document.h"

#include <algorithm>

namespace plimsy {

TempoField::TempoField(SongDocument &document, QWidget *parent)
    : QSpinBox(parent), m_document(document)
{
    setObjectName(QStringLiteral("tempoField"));
    setRange(minimumBpm, maximumBpm);
    setSuffix(QStringLiteral(" BPM"));
    setToolTip(QStringLiteral("Tempo in beats per minute"));
    setAccessibleName(QStringLiteral("Tempo"));
    // Typing "1", "12", "120" is one change, kept when it is finished.
    setKeyboardTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_showing)
            m_document.setBpm(value);
    });
    connect(&m_document, &SongDocument::headerChanged, this, &TempoField::showSong);
    connect(&m_document, &SongDocument::songReplaced, this, &TempoField::showSong);
    showSong();
}

void TempoField::showSong()
{
    // setValue() emits valueChanged at once. Without this flag a song at 400 BPM, shown as 300,
    // would be overwritten with 300 just by being opened.
    m_showing = true;
    setValue(int(std::clamp<qint64>(m_document.song().bpm, minimumBpm, maximumBpm)));
    m_showing = false;
}

} // namespace plimsy
