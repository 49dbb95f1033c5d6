#pragma once

#include <QToolButton>
#include <QWidget>

class QToolButton;

namespace plimsy {

class SongDocument;
struct Theme;

// The bar above the lines: "Transpose" with − and +, "Randomize" with the
// star. Transposing goes to the song; randomizing asks first, so the
// window passes the request on to the editor.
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
    QList<QWidget *> tabStops() const { return {m_down, m_up, m_randomize}; }

signals:
    void randomizeRequested();

private:
    QToolButton *m_down;
    QToolButton *m_up;
    QToolButton *m_randomize;
};

} // namespace plimsy
