#include "settings_preferences_store.h"

namespace plimsy {

namespace {
const QString organization = QStringLiteral("plimsy");
const QString application = QStringLiteral("plimsy-chord-maker");
} // namespace

SettingsPreferencesStore::SettingsPreferencesStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, organization, application)
{
    m_writer.setMaxThreadCount(1);
}

SettingsPreferencesStore::~SettingsPreferencesStore()
{
    m_writer.waitForDone();
}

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

std::optional<QString> SettingsPreferencesStore::textValue(const QString &key) const
{
    {
        // A text still on its way to the file is the newest value.
        const QMutexLocker locker(&m_pendingMutex);
        if (const auto pending = m_pendingTexts.constFind(key); pending != m_pendingTexts.cend())
            return *pending;
    }
    const QVariant value = m_settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void SettingsPreferencesStore::setText(const QString &key, const QString &value)
{
    const QMutexLocker locker(&m_pendingMutex);
    m_pendingTexts.insert(key, value);
    if (!m_writerRunning) {
        m_writerRunning = true;
        m_writer.start([this] { writePendingTexts(); });
    }
}

void SettingsPreferencesStore::writePendingTexts()
{
    // Its own QSettings: the object is not shared between threads; Qt keeps
    // both views of the one file consistent.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organization, application);
    for (;;) {
        QHash<QString, QString> texts;
        {
            const QMutexLocker locker(&m_pendingMutex);
            if (m_pendingTexts.isEmpty()) {
                m_writerRunning = false;
                return;
            }
            texts.swap(m_pendingTexts);
        }
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
    }
}

} // namespace plimsy
