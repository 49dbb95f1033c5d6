#pragma once

#include "platform/user_prompts.h"

class QWidget;

namespace plimsy {

// "Restore the song you were working on?" or "Restore 2 songs?", each song
// with its title, line count, time and file; with several, each can be
// ticked off. "Discard" removes them all; Escape or a click beside the card
// answers "later", so nothing is lost by not answering.
class RecoveryDialog
{
public:
    static RecoveryAnswer ask(const QList<RecoverableSong> &songs, QWidget *parent);
    // "“Night Bus” · 12 lines · Dec 16, 2:05 PM · night-bus.plx"
    static QString describe(const RecoverableSong &song);
};

} // namespace plimsy
