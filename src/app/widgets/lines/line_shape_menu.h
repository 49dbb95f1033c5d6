#pragma once

#include "model/lyric_line.h"

#include <QMenu>

namespace plimsy {

class SongDocument;

// A line's context menu for the song's shape: start a section of a kind
// there (or take the start away), end the section at it, make it a
// comment or a chorus recall, start a new page at it. Each choice is one
// undo step.
class LineShapeMenu : public QMenu
{
    Q_OBJECT

public:
    LineShapeMenu(SongDocument &document, int lineIndex, QWidget *parent);

private:
    void addKinds();
    void addTypes();

    SongDocument &m_document;
    int m_line;
};

} // namespace plimsy
