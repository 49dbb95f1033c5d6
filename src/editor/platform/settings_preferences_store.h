#pragma once

#include "preferences_store.h"

#include <QSettings>

namespace plimsy {

// Preferences in QSettings (the platform's native store). Writes land in
// memory at once and reach the disk when Qt syncs, so the autosave on every
// edit costs no file write on the edit's path.
class SettingsPreferencesStore : public PreferencesStore
{
public:
    SettingsPreferencesStore();

    std::optional<bool> boolValue(const QString &key) const override;
    void setBool(const QString &key, bool value) override { m_settings.setValue(key, value); }
    void setText(const QString &key, const QString &value) override
    {
        m_settings.setValue(key, value);
    }

private:
    QSettings m_settings;
};

} // namespace plimsy
