#pragma once

#include "model/song.h"

#include <optional>
#include <QString>

namespace plimsy {

class PreferencesStore;
class SongDocument;

// Keeps the open song in the preferences after every change, so a run that
// ends without saving (a crash, a kill, a power cut) loses nothing: the song's
// text, its file and whether it holds work that is in no file.
class SongAutosave
{
public:
    static inline const QString songKey = QStringLiteral("plimsy_chord_song");
    static inline const QString unsavedKey = QStringLiteral("plimsy_chord_song_unsaved");
    static inline const QString pathKey = QStringLiteral("plimsy_chord_song_path");

    SongAutosave(PreferencesStore &preferences, const SongDocument &document);

    // Writes the song, its file path and the unsaved mark.
    void save(const std::optional<QString> &filePath);
    // Writes the unsaved mark alone (the song reached its file, or the run
    // ends with its changes knowingly discarded).
    void saveUnsavedMark();

    // Whether the last run left work that is in no file. While it did,
    // nothing is written until recoveryAnswered().
    bool recoveryPending() const { return m_recoveryPending; }
    struct Recoverable
    {
        Song song;
        std::optional<QString> filePath;
    };
    // The song the last run left, when it can be read and is not empty.
    std::optional<Recoverable> recoverable() const;
    void recoveryAnswered() { m_recoveryPending = false; }

private:
    PreferencesStore &m_preferences;
    const SongDocument &m_document;
    bool m_recoveryPending = false;
};

} // namespace plimsy
