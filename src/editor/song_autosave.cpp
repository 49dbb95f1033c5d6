/*
 * Decides whether the current song needs a recovery file, and turns an autosave held in the
 * preferences into one. save() passes the text to the slot or asks it to drop its file.
 * adoptLegacyAutosave() writes a song file under a new id whose lock is free once it returns, so
 * claimOrphans() can find it like other orphaned work.
 */
#include "song_autosave.h"

#include "editor_log.h"
#include "io/file_access.h"
#include "platform/preferences_store.h"
#include "recovery_slot.h"
#include "song_document.h"

namespace plimsy {

SongAutosave::SongAutosave(RecoverySlot &slot, const SongDocument &document)
    : m_slot(slot), m_document(document)
{}

void SongAutosave::save(const std::optional<QString> &filePath)
{
    // An empty song still counts when it has a file, since emptying it is then an unsaved change
    // to that file.
    const bool worthKeeping =
        m_document.hasUnsavedChanges() && (!m_document.song().isEmpty() || filePath);
    if (worthKeeping)
        m_slot.write(m_document.text(), filePath);
    else
        m_slot.remove();
}

void SongAutosave::adoptLegacyAutosave(PreferencesStore &preferences, const RecoveryFolder &folder)
{
    if (preferences.textValue(legacyUnsavedKey).value_or(QString()) != u"true")
        return;
    const auto text = preferences.textValue(legacySongKey);
    if (text) {
        const QString path = preferences.textValue(legacyPathKey).value_or(QString());
        const QString id = RecoveryFolder::newId();
        // Made and let go at once: unlocked, it is a dead instance's work.
        const auto lock = folder.tryLock(id);
        const QString error =
            lock ? writeOwnFileAtomically(
                       folder.songFilePath(id),
                       RecoveryFolder::recoveryText(text->toUtf8(),
                                                    path.isEmpty() ? std::nullopt
                                                                   : std::optional<QString>(path)))
                 : QStringLiteral("no lock");
        if (!error.isEmpty()) {
            qCWarning(lcChordEditor).noquote()
                << "[ChordEditor] The earlier autosave stays in the preferences:" << error;
            return;
        }
    }
    // Reached after a successful write or when no text was stored; a later call then stops at the
    // first test and adopts nothing twice.
    preferences.setText(legacyUnsavedKey, QStringLiteral("false"));
    preferences.setText(legacySongKey, QString());
}

} // namespace plimsy
