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
    SettingsPreferencesStore();
    ~SettingsPreferencesStore() override;

    std::optional<bool> boolValue(const QString &key) const override;
    std::optional<QString> textValue(const QString &key) const override;
    void setBool(const QString &key, bool value) override { m_settings.setValue(key, value); }
    void setText(const QString &key, const QString &value) override;

private:
    void writePendingTexts();

    QSettings m_settings;
    mutable QMutex m_pendingMutex;
    QHash<QString, QString> m_pendingTexts;
    bool m_writerRunning = false;
    QThreadPool m_writer;
};

} // namespace plimsy
