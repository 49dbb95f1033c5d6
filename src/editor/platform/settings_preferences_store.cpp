#include "settings_preferences_store.h"

namespace plimsy {

SettingsPreferencesStore::SettingsPreferencesStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("plimsy"),
                 QStringLiteral("plimsy-chord-maker"))
{}

std::optional<bool> SettingsPreferencesStore::boolValue(const QString &key) const
{
    const QVariant value = m_settings.value(key);
    // Text formats store booleans as "true"/"false"; anything else is not one.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString();
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    return std::nullopt;
}

} // namespace plimsy
