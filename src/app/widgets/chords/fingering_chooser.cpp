/*
 * Shows one way to play the current chord and lets the user step through the others, keeping the
 * choice in the song. setChord() and the song's signals lead to reload(), which fills the list of
 * fingerings and finds the one in use, and show() then draws it. step() moves the index and writes
 * the choice to the document. For the piano there is a single voicing, so the list stays empty and
 * the arrows are off.
 */
#include "fingering_chooser.h"

#include "chord_diagram_view.h"
#include "song_document.h"
#include "theory/chord_notation.h"
#include "theory/fingering_finder.h"
#include "theory/song_fingering.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace plimsy {

FingeringChooser::FingeringChooser(SongDocument &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_view = new ChordDiagramView(false, 2.1, this);
    column->addWidget(m_view, 0, Qt::AlignHCenter);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    m_previous = new QToolButton(this);
    m_previous->setText(QStringLiteral("\u2039"));
    m_previous->setAccessibleName(QStringLiteral("Previous fingering"));
    m_previous->setToolTip(QStringLiteral("Play it another way (for this song)"));
    m_next = new QToolButton(this);
    m_next->setText(QStringLiteral("\u203A"));
    m_next->setAccessibleName(QStringLiteral("Next fingering"));
    m_next->setToolTip(m_previous->toolTip());
    for (QToolButton *button : {m_previous, m_next}) {
        button->setObjectName(QStringLiteral("fingeringStep"));
        button->setAutoRaise(true);
        // Reached by Tab but not by a click, so clicking an arrow leaves the keyboard focus where
        // it was.
        button->setFocusPolicy(Qt::TabFocus);
    }
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("layoutValue"));
    m_count->setAlignment(Qt::AlignCenter);
    row->addWidget(m_previous);
    row->addWidget(m_count, 1);
    row->addWidget(m_next);
    column->addLayout(row);
    connect(m_previous, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QToolButton::clicked, this, [this] { step(1); });
    // The song's choice, instrument, hand and notation may change by undo
    // or from the layout panel.
    for (auto signal : {&SongDocument::layoutValuesChanged, &SongDocument::songReplaced,
                        &SongDocument::chordsChanged})
        connect(&m_document, signal, this, &FingeringChooser::reload);
}

// The name is in the song's notation. It is turned into English for the searches but kept as given
// for the diagram and the song's own choices.
void FingeringChooser::setChord(const QString &played)
{
    m_chord = played;
    reload();
}

void FingeringChooser::reload()
{
    const Song &song = m_document.song();
    // Clearing m_loadedFor matters as much as clearing the list: on a return to the former
    // instrument the key would otherwise match, and the emptied list would be taken as loaded.
    if (songDiagramInstrument(song) == pianoInstrumentId()) {
        // One voicing: nothing to choose between.
        m_loadedFor.clear();
        m_fingerings.clear();
        m_index = 0;
        m_view->setKeyboard(m_chord, keyboardVoicing(chordToEnglish(m_chord, song.notation)));
        m_count->clear();
        m_previous->setEnabled(false);
        m_next->setEnabled(false);
        return;
    }
    const Instrument instrument = songInstrument(song);
    // The notation is part of the key because one name can mean two chords: a German "B" is an
    // English "Bb". The tabs keep neighbouring parts from running together.
    const QString key = m_chord + u'\t' + instrument.id + u'\t' + chordNotationName(song.notation);
    // The song's choice is not in the key, so stepping does not repeat the search. A file's own
    // shape put at the front also stays in the list after another is chosen, and can be stepped
    // back to.
    if (key != m_loadedFor) {
        m_loadedFor = key;
        // The best few: past them the search's shapes are ones no player
        // would choose over these.
        m_fingerings = FingeringFinder::find(chordToEnglish(m_chord, song.notation), instrument)
                           .mid(0, maxShown);
        // A choice the search does not make (a file's own shape) leads.
        if (const std::optional<Fingering> own = songFingering(song, m_chord, instrument);
            own && chosenFingering(song, m_chord, instrument) &&
            !std::any_of(m_fingerings.cbegin(), m_fingerings.cend(),
                         [&](const Fingering &f) { return f.frets == own->frets; }))
            m_fingerings.prepend(*own);
    }
    // The song's choice, else the preferred fingering (past a file's own
    // shape that was chosen away).
    const std::optional<Fingering> current = songFingering(song, m_chord, instrument);
    // The first fingering is the fallback when the song yields none or one that is not in the
    // list. Shapes are matched by their frets alone, whatever the fingers.
    m_index = 0;
    for (qsizetype i = 0; current && i < m_fingerings.size(); ++i) {
        if (m_fingerings[i].frets == current->frets) {
            m_index = i;
            break;
        }
    }
    show();
}

// Hides QWidget::show(): called on a FingeringChooser, this redraws the diagram, count and arrows
// and does not make the widget visible.
void FingeringChooser::show()
{
    const Song &song = m_document.song();
    const Instrument instrument = songInstrument(song);
    const bool any = !m_fingerings.isEmpty();
    m_view->setDiagram(m_chord,
                       any ? std::optional<Fingering>(m_fingerings[m_index]) : std::nullopt,
                       int(instrument.tuning.size()), song.layout.leftHanded, instrument.name);
    m_count->setText(any ? QStringLiteral("%1 of %2").arg(m_index + 1).arg(m_fingerings.size())
                         : QString());
    // The ends do not wrap. At index 0 of 5 the count reads "1 of 5" with only the next arrow on,
    // and at index 4 only the previous one.
    m_previous->setEnabled(any && m_index > 0);
    m_next->setEnabled(any && m_index + 1 < m_fingerings.size());
}

void FingeringChooser::step(int by)
{
    const qsizetype to = m_index + by;
    if (to < 0 || to >= m_fingerings.size())
        return;
    const Song &song = m_document.song();
    const Instrument instrument = songInstrument(song);
    // A copy, because a change reported by the document runs reload(), which may replace the list
    // while the fingering is still needed.
    const Fingering fingering = m_fingerings[to];
    m_index = to;
    // The preferred one needs no choice kept in the song.
    const std::optional<Fingering> preferred =
        FingeringFinder::preferred(chordToEnglish(m_chord, song.notation), instrument);
    // Choosing the preferred shape removes the kept choice, so the chord follows the finder's
    // preference again.
    if (preferred && preferred->frets == fingering.frets)
        m_document.forgetFingering(m_chord, instrument.tuning.size());
    else
        m_document.chooseFingering({m_chord, fingering.frets, fingering.fingers});
    show();
}

} // namespace plimsy
