#pragma once

#include <QWidget>

class QActionGroup;
class QMenu;
class QToolButton;

namespace plimsy {

class SongDocument;

// The song's key and capo in the chord toolbar: "Key: Bb" opens a menu of
// keys (with "Detect Key…" first), "Capo 3" a menu of frets, and "Shapes"
// shows the chords as the shapes played with the capo. The buttons follow
// the song (undo, open) as well as the user.
class KeyCapoButtons : public QWidget
{
    Q_OBJECT

public:
    KeyCapoButtons(SongDocument &document, QWidget *parent);

    QToolButton *keyButton() const { return m_key; }
    QToolButton *capoButton() const { return m_capo; }
    QToolButton *shapesButton() const { return m_shapes; }
    QList<QWidget *> tabStops() const;

signals:
    void detectKeyRequested();

private:
    void buildKeyMenu();
    void buildCapoMenu();
    void showSong();

    SongDocument &m_document;
    QToolButton *m_key;
    QToolButton *m_capo;
    QToolButton *m_shapes;
    QMenu *m_keyMenu;
    QMenu *m_capoMenu;
    QActionGroup *m_keyGroup = nullptr;
    QActionGroup *m_capoGroup = nullptr;
};

} // namespace plimsy
