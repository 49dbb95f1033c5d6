#pragma once

#include "recovery_folder.h"

namespace plimsy {

class FileCommands;
class InstanceLauncher;
class RecoverySlot;
class SongDocument;
class UserPrompts;

// Offers back the work of instances that ended without saving: each
// restored song opens in this window when it holds nothing yet, else in a
// window of its own. Only Discard removes the work; a question left
// unanswered keeps it for the next start (or File > Recover).
class SongRecovery
{
public:
    SongRecovery(RecoverySlot &ownSlot, SongDocument &document, FileCommands &files,
                 UserPrompts &prompts, InstanceLauncher &instances);

    enum class Outcome { NothingToOffer, Restored, Discarded, Later };
    Outcome offer();
    // Restores one recovery file into this window without asking (a window
    // opened for it); false when it is gone or another instance holds it.
    bool restore(const QString &id);

private:
    bool windowIsUntouched() const;
    // Into this window: the song becomes this instance's work (its recovery
    // file written before the old one goes).
    void adoptHere(OrphanedSong orphan);
    bool openElsewhere(OrphanedSong orphan);

    RecoverySlot &m_slot;
    const RecoveryFolder &m_folder;
    SongDocument &m_document;
    FileCommands &m_files;
    UserPrompts &m_prompts;
    InstanceLauncher &m_instances;
};

} // namespace plimsy
