#include "undo_shortcut_filter.h"

#include "song_document.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace plimsy {

UndoShortcutFilter::UndoShortcutFilter(SongDocument &document, QObject *parent)
    : QObject(parent), m_document(document)
{}

bool UndoShortcutFilter::handleKeyEvent(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    if (!control)
        return false;
    // key() is the logical key of the active layout, so a German keyboard's
    // Z (where US has Y) undoes.
    if (event.key() == Qt::Key_Z && !shift) {
        m_document.undo();
        return true;
    }
    if ((event.key() == Qt::Key_Z && shift) || (event.key() == Qt::Key_Y && !shift)) {
        m_document.redo();
        return true;
    }
    return false;
}

bool UndoShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    // While a dialog is open its keys are its own: Ctrl+Z in its field
    // undoes there, never an edit of the song behind it.
    if (QGuiApplication::modalWindow())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Text fields claim Ctrl+Z for their own undo; the song's history wins.
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool control = key->modifiers().testFlag(Qt::ControlModifier);
        if (control && (key->key() == Qt::Key_Z || key->key() == Qt::Key_Y)) {
            event->accept();
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress && handleKeyEvent(*static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace plimsy
