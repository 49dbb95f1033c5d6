#pragma once

#include <QToolButton>
#include <QWidget>

class QLabel;
class QToolButton;

namespace plimsy {

class KeyCapoButtons;
class TempoField;
class SongDocument;
struct Theme;

// The bar above the lines: "Transpose" with − and +, the key and capo
// buttons, the tempo, "Randomize" with the star. Transposing goes to the song;
// randomizing and detecting the key ask first, so the window passes those
// requests on to the editor.
class ChordToolbar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 36;

    ChordToolbar(SongDocument &document, QWidget *parent);
    void applyTheme(const Theme &theme);

    QToolButton *transposeDownButton() const { return m_down; }
    QToolButton *transposeUpButton() const { return m_up; }
    QToolButton *randomizeButton() const { return m_randomize; }
    KeyCapoButtons *keyCapoButtons() const { return m_keyCapo; }
    TempoField *tempoField() const { return m_tempo; }
    QList<QWidget *> tabStops() const;

signals:
    void randomizeRequested();
    void detectKeyRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_transposeLabel;
    QLabel *m_randomizeLabel;
    QToolButton *m_down;
    QToolButton *m_up;
    QToolButton *m_randomize;
    KeyCapoButtons *m_keyCapo;
    TempoField *m_tempo;
};

} // namespace plimsy
