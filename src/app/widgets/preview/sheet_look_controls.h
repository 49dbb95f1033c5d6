#pragma once

#include <QObject>

class QMenu;
class QPushButton;
class QWidget;

namespace plimsy {

class SongDocument;

// The layout panel's choices of how the sheet looks: whose part it is (a
// view of the song, not kept in it), the chords' style and the face (both
// kept in the song). Two rows, each a cell of the panel.
class SheetLookControls : public QObject
{
    Q_OBJECT

public:
    SheetLookControls(SongDocument &document, QWidget *panel);

    QWidget *partRow() const { return m_partRow; }
    QWidget *styleRow() const { return m_styleRow; }
    QPushButton *partButton() const { return m_part; }
    QMenu *partMenu() const { return m_partMenu; }
    QPushButton *styleButton(int index) const { return m_styles[index]; }
    QPushButton *faceButton() const { return m_face; }
    QMenu *faceMenu() const { return m_faceMenu; }
    QList<QWidget *> tabStops() const;

private:
    void buildPartRow(QWidget *panel);
    void buildStyleRow(QWidget *panel);
    void refresh();

    SongDocument &m_document;
    QWidget *m_partRow = nullptr;
    QWidget *m_styleRow = nullptr;
    QPushButton *m_part = nullptr;
    QMenu *m_partMenu = nullptr;
    QPushButton *m_styles[2] = {};
    QPushButton *m_face = nullptr;
    QMenu *m_faceMenu = nullptr;
};

} // namespace plimsy
