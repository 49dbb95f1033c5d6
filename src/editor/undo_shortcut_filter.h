#pragma once

#include <QObject>

class QKeyEvent;

namespace plimsy {

class SongDocument;

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, wherever the focus is in the
// window (text fields included), but not while a dialog is open: installed
// on the application, it sees every key press first. Only fresh key presses count; auto-repeat and
// key releases are left alone, so holding Ctrl+Z undoes one step.
class UndoShortcutFilter : public QObject
{
    Q_OBJECT

public:
    explicit UndoShortcutFilter(SongDocument &document, QObject *parent = nullptr);

    // True when the event was one of the three shortcuts (acted on or not).
    bool handleKeyEvent(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SongDocument &m_document;
};

} // namespace plimsy
