/*
 * Claims the recovery files left by ended instances, asks what to do with them and sends each
 * chosen song to this window or a new one. A claim lasts as long as the OrphanedSong that holds
 * its lock, so offer() keeps the whole list alive while the question is open. A song sent to
 * another window is handed over by id alone, and restore() claims it there.
 */
#include "song_recovery.h"

#include "file_commands.h"
#include "platform/instance_launcher.h"
#include "platform/user_prompts.h"
#include "recovery_slot.h"
#include "song_document.h"

namespace plimsy {

SongRecovery::SongRecovery(RecoverySlot &ownSlot, SongDocument &document, FileCommands &files,
                           UserPrompts &prompts, InstanceLauncher &instances)
    : m_slot(ownSlot), m_folder(ownSlot.folder()), m_document(document), m_files(files),
      m_prompts(prompts), m_instances(instances)
{}

SongRecovery::Outcome SongRecovery::offer()
{
    std::vector<OrphanedSong> orphans = m_folder.claimOrphans(m_slot.id());
    if (orphans.empty())
        return Outcome::NothingToOffer;
    QList<RecoverableSong> summaries;
    for (const OrphanedSong &orphan : orphans) {
        // One summary per orphan in the same order, so the indexes in the answer point back into
        // `orphans`.
        summaries.append({orphan.song.title, int(orphan.song.lines.size()), orphan.savedAt,
                          orphan.filePath ? lastPathSegment(*orphan.filePath) : QString()});
    }
    const RecoveryAnswer answer = m_prompts.askRecovery(summaries);
    switch (answer.choice) {
    case RecoveryAnswer::Choice::Later:
        return Outcome::Later; // the claims end with `orphans`
    case RecoveryAnswer::Choice::Discard:
        for (const OrphanedSong &orphan : orphans)
            m_folder.remove(orphan);
        return Outcome::Discarded;
    case RecoveryAnswer::Choice::Restore:
        break;
    }
    QList<int> chosen = answer.chosen;
    // An answer to restore that names no song means all of them: three orphans give 0, 1, 2.
    if (chosen.isEmpty()) {
        for (int i = 0; i < int(orphans.size()); ++i)
            chosen.append(i);
    }
    // At most one song opens here. With three chosen and an untouched window, the first comes here
    // and the other two get windows of their own.
    bool hereTaken = !windowIsUntouched();
    QStringList notOpened;
    for (const int index : std::as_const(chosen)) {
        if (index < 0 || index >= int(orphans.size()) || !orphans[size_t(index)].lock)
            continue;
        OrphanedSong &orphan = orphans[size_t(index)];
        // Copied first, because the entry is moved away before the message may need its title.
        const QString title = orphan.song.title;
        if (!hereTaken) {
            adoptHere(std::move(orphan));
            hereTaken = true;
        } else if (!openElsewhere(std::move(orphan))) {
            notOpened.append(title.isEmpty() ? QStringLiteral("an untitled song") : title);
        }
    }
    if (!notOpened.isEmpty())
        m_prompts.showError(QStringLiteral("No window could be opened for %1; it is kept for the "
                                           "next start.")
                                .arg(notOpened.join(QStringLiteral(", "))));
    return Outcome::Restored;
}

bool SongRecovery::restore(const QString &id)
{
    std::optional<OrphanedSong> orphan = m_folder.claimOrphan(id);
    if (!orphan)
        return false;
    adoptHere(std::move(*orphan));
    return true;
}

bool SongRecovery::windowIsUntouched() const
{
    // An empty song is not enough: work typed and then undone leaves nothing to see but can still
    // be redone.
    return m_document.song().isEmpty() && !m_files.currentFilePath() &&
           !m_document.hasUnsavedChanges() && !m_document.canUndo() && !m_document.canRedo();
}

void SongRecovery::adoptHere(OrphanedSong orphan)
{
    // Only the song is moved out; the path and the rest of the orphan are still needed by the
    // write and the removal below.
    m_files.adopt(std::move(orphan.song), orphan.filePath, true);
    // The old file goes only once this instance's own holds the work.
    if (m_slot.writeNow(m_document.text(), orphan.filePath))
        m_folder.remove(orphan);
}

bool SongRecovery::openElsewhere(OrphanedSong orphan)
{
    // The new window claims the file itself, so the claim ends here.
    const QString id = orphan.id;
    // Let go before the launch, not after: restore() in the new window fails while another
    // instance holds the file.
    orphan.lock.reset();
    return m_instances.openRecovered(id);
}

} // namespace plimsy
