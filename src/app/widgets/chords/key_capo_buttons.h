#pragma once

#include <QWidget>

class QActionGroup;
class QMenu;
class QToolButton;

namespace plimsy {

class SongDocument;
enum class ChordView;

// The song's key and capo in the chord toolbar: "Key: Bb" opens a menu of
// keys (with "Detect Key…" first), "Capo 3" a menu of frets, and the view
// ("Letters", "Shapes", "Numbers", "Roman") a menu of the ways to show the
// chords and of the notations to name them in. The buttons follow the song
// (undo, open) as well as the user.
class KeyCapoButtons : public QWidget
{
    Q_OBJECT

public:
    KeyCapoButtons(SongDocument &document, QWidget *parent);

    QToolButton *keyButton() const { return m_key; }
    QToolButton *capoButton() const { return m_capo; }
    QToolButton *viewButton() const { return m_view; }
    QMenu *viewMenu() const { return m_viewMenu; }
    QList<QWidget *> tabStops() const;

signals:
    void detectKeyRequested();
    // Numbers and Roman numerals may need a key first: the window decides.
    void chordViewRequested(ChordView view);

private:
    void buildKeyMenu();
    void buildCapoMenu();
    void buildViewMenu();
    void showSong();

    SongDocument &m_document;
    QToolButton *m_key;
    QToolButton *m_capo;
    QToolButton *m_view;
    QMenu *m_keyMenu;
    QMenu *m_capoMenu;
    QMenu *m_viewMenu;
    QActionGroup *m_viewGroup = nullptr;
    QActionGroup *m_notationGroup = nullptr;
    QActionGroup *m_keyGroup = nullptr;
    QActionGroup *m_capoGroup = nullptr;
};

} // namespace plimsy
