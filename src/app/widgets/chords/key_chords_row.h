#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace plimsy {

class PaletteChip;
class SongDocument;

// The chords of the song's key at hand, on the palette: one chip a degree of
// its scale (I ii iii IV V vi vii°; in minor i ii° bIII iv v bVI bVII), read
// as the chords are shown (letters, shapes under a capo, numbers, Roman
// numerals) and dragged or placed like any chip. Without a key it offers
// "Detect Key".
class KeyChordsRow : public QWidget
{
    Q_OBJECT

public:
    KeyChordsRow(SongDocument &document, QWidget *parent);

    const QList<PaletteChip *> &chips() const { return m_chips; }
    QPushButton *detectKeyButton() const { return m_detect; }

signals:
    void placeRequested(const QString &symbol);
    void cursorStepRequested(int direction);
    void detectKeyRequested();

private:
    void refresh();

    SongDocument &m_document;
    QHBoxLayout *m_row;
    QLabel *m_title;
    QPushButton *m_detect;
    QList<PaletteChip *> m_chips;
};

} // namespace plimsy
