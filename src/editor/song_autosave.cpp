#include "song_autosave.h"

#include "editor_log.h"
#include "format/song_format_error.h"
#include "format/song_json_text.h"
#include "platform/preferences_store.h"
#include "song_document.h"

namespace plimsy {

SongAutosave::SongAutosave(PreferencesStore &preferences, const SongDocument &document)
    : m_preferences(preferences), m_document(document)
{
    m_recoveryPending = m_preferences.textValue(unsavedKey).value_or(QString()) == u"true";
}

void SongAutosave::save(const std::optional<QString> &filePath)
{
    // Work of the last run that may be restored is never overwritten before
    // the user has answered.
    if (m_recoveryPending)
        return;
    m_preferences.setText(songKey, QString::fromUtf8(m_document.text()));
    m_preferences.setText(pathKey, filePath.value_or(QString()));
    saveUnsavedMark();
}

void SongAutosave::saveUnsavedMark()
{
    if (m_recoveryPending)
        return;
    // A text written with the autosave, so both reach the file together.
    m_preferences.setText(unsavedKey, m_document.hasUnsavedChanges() ? QStringLiteral("true")
                                                                     : QStringLiteral("false"));
}

std::optional<SongAutosave::Recoverable> SongAutosave::recoverable() const
{
    const auto text = m_preferences.textValue(songKey);
    if (!text)
        return std::nullopt;
    try {
        Song song = songFromJsonText(text->toUtf8());
        if (song.isEmpty())
            return std::nullopt;
        const QString path = m_preferences.textValue(pathKey).value_or(QString());
        return Recoverable{std::move(song),
                           path.isEmpty() ? std::nullopt : std::optional<QString>(path)};
    } catch (const SongFormatError &error) {
        qCWarning(lcChordEditor) << "[ChordEditor] Unreadable autosave:" << error.what();
        return std::nullopt;
    }
}

} // namespace plimsy
