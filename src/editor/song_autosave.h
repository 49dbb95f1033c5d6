#pragma once

#include <optional>
#include <QString>

namespace plimsy {

class PreferencesStore;
class RecoveryFolder;
class RecoverySlot;
class SongDocument;

// Keeps the open song's unsaved work in this instance's recovery file after
// every change, so a run that ends without saving (a crash, a kill, a power
// cut) loses nothing; a song that is in its file, or an untouched new one,
// keeps no recovery file.
class SongAutosave
{
public:
    // Where earlier versions kept one autosave for every instance.
    static inline const QString legacySongKey = QStringLiteral("plimsy_chord_song");
    static inline const QString legacyUnsavedKey = QStringLiteral("plimsy_chord_song_unsaved");
    static inline const QString legacyPathKey = QStringLiteral("plimsy_chord_song_path");

    SongAutosave(RecoverySlot &slot, const SongDocument &document);

    // After every change: writes the song and its file, or removes the
    // recovery file when there is nothing in it worth keeping.
    void save(const std::optional<QString> &filePath);

    // Unsaved work that an earlier version left in the preferences becomes a
    // recovery file like any other, offered at this start.
    static void adoptLegacyAutosave(PreferencesStore &preferences, const RecoveryFolder &folder);

private:
    RecoverySlot &m_slot;
    const SongDocument &m_document;
};

} // namespace plimsy
