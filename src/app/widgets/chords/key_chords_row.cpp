/*
 * Shows seven chord chips for the song's key, or a button to detect the key when there is none.
 * The chips are made once and reused: refresh() runs when the song, its key and capo or the chord
 * view changes, and gives each chip a new symbol and label. Placing and cursor steps are passed on
 * from the chips as the row's own signals.
 */
#include "key_chords_row.h"

#include "palette_chip.h"
#include "song_document.h"
#include "theory/chord_notation.h"
#include "theory/diatonic_chords.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace plimsy {

KeyChordsRow::KeyChordsRow(SongDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("keyChordsRow"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(12, 6, 12, 0);
    m_row->setSpacing(6);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("keyChordsTitle"));
    m_row->addWidget(m_title);
    m_detect = new QPushButton(QStringLiteral("Detect Key"), this);
    m_detect->setObjectName(QStringLiteral("detectKeyButton"));
    connect(m_detect, &QPushButton::clicked, this, &KeyChordsRow::detectKeyRequested);
    m_row->addWidget(m_detect);
    for (int degree = 0; degree < 7; ++degree) {
        auto *chip = new PaletteChip(QString(), false, this);
        connect(chip, &PaletteChip::placeRequested, this, &KeyChordsRow::placeRequested);
        connect(chip, &PaletteChip::cursorStepRequested, this, &KeyChordsRow::cursorStepRequested);
        m_row->addWidget(chip, 0, Qt::AlignVCenter);
        m_chips.append(chip);
    }
    m_row->addStretch(1);
    // The list needs a single pointer type, so a signal added here must have the same signature as
    // the others.
    for (auto signal : {&SongDocument::songReplaced, &SongDocument::keyAndCapoChanged,
                        &SongDocument::chordViewChanged})
        connect(&m_document, signal, this, &KeyChordsRow::refresh);
    refresh();
}

void KeyChordsRow::refresh()
{
    const Song &song = m_document.song();
    m_detect->setVisible(!song.key);
    m_title->setText(
        song.key ? QStringLiteral("In %1:").arg(chordFromEnglish(song.key->name(), song.notation))
                 : QStringLiteral("No key yet:"));
    // Without a key the list is empty, which hides every chip in the loop below.
    const QStringList chords = song.key ? diatonicChords(*song.key) : QStringList();
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        PaletteChip *chip = m_chips[i];
        chip->setVisible(i < chords.size());
        if (i >= chords.size())
            continue;
        // Stored as the song names its chords; placed as played (a shape
        // under a capo); read as shown (perhaps a degree).
        const QString stored = chordFromEnglish(chords[i], song.notation);
        // The symbol goes first, because setSymbol() also sets the text to the symbol and would
        // overwrite a label such as "V7" set before it.
        chip->setSymbol(m_document.playedChord(stored));
        chip->setLabel(m_document.shownChord(stored));
    }
}

} // namespace plimsy
