#pragma once

#include "preferences_store.h"

#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QThreadPool>

namespace plimsy {

// Preferences in QSettings (the platform's native store). Texts (the song
// autosaved after every edit, 100 kB and more) are written on a worker
// thread: writing them into the settings file took most of an edit's time on
// the GUI thread. Pending texts coalesce to the newest value per key, and
// destruction waits until the last one is on disk.
class SettingsPreferencesStore : public PreferencesStore
{
public:
    // A settings file larger than this is not read (it would slow every
    // start); an autosaved song of a few hundred kB is far below it.
    static constexpr qint64 maxSettingsFileBytes = 16 * 1024 * 1024;

    SettingsPreferencesStore();
    ~SettingsPreferencesStore() override;

    std::optional<bool> boolValue(const QString &key) const override;
    std::optional<QString> textValue(const QString &key) const override;
    void setBool(const QString &key, bool value) override;
    void setText(const QString &key, const QString &value) override;

    // Where the settings file is.
    static QString settingsFilePath();
    // A settings file that is not a regular file (a folder, a pipe, a link
    // to anything) or is too large is moved aside as NAME.unusable-TIME
    // before anything opens it: reading a pipe would block the start for
    // ever, and writing through a link would replace what it points at.
    // Answers where it went, or nothing when the file was fine or absent.
    static std::optional<QString> setAsideUnusableFile(const QString &path);

private:
    void writePendingTexts();

    bool m_fileChecked; // before m_settings: the file is checked first
    QSettings m_settings;
    mutable QMutex m_pendingMutex;
    QHash<QString, QString> m_pendingTexts;
    bool m_writerRunning = false;
    QThreadPool m_writer;
};

} // namespace plimsy
