#pragma once

#include "theory/fingering.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace plimsy {

class ChordDiagramView;
class SongDocument;

// The diagram of the chord being built, for the song's instrument, with the
// other ways to play it one step away: "‹ 2 of 9 ›". Stepping chooses that
// fingering for this song (its sheet draws it); the first is the preferred
// one, and stepping back to it takes the song's choice away.
class FingeringChooser : public QWidget
{
    Q_OBJECT

public:
    static constexpr qsizetype maxShown = 24;

    FingeringChooser(SongDocument &document, QWidget *parent);

    // The chord as played (in the song's notation).
    void setChord(const QString &played);
    void step(int by);

    ChordDiagramView *view() const { return m_view; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QLabel *countLabel() const { return m_count; }
    qsizetype index() const { return m_index; }
    qsizetype count() const { return m_fingerings.size(); }

private:
    // The fingerings anew, when the chord, the instrument or the notation
    // changed; the song's choice marks the current one.
    void reload();
    void show();

    SongDocument &m_document;
    ChordDiagramView *m_view;
    QToolButton *m_previous;
    QToolButton *m_next;
    QLabel *m_count;
    QString m_chord;
    QString m_loadedFor; // chord, instrument and notation of the list
    QList<Fingering> m_fingerings;
    qsizetype m_index = 0;
};

} // namespace plimsy
