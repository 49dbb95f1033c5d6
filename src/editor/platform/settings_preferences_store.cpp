#include "settings_preferences_store.h"

#include <cerrno>
#include <cstring>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace plimsy {

namespace {
const QString organization = QStringLiteral("plimsy");
const QString application = QStringLiteral("plimsy-chord-maker");
} // namespace

QString SettingsPreferencesStore::settingsFilePath()
{
    // A probe of another name tells the folder without opening our file.
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, organization,
                          QStringLiteral("plimsy-settings-probe"));
    return QFileInfo(probe.fileName()).dir().filePath(application + QStringLiteral(".conf"));
}

std::optional<QString> SettingsPreferencesStore::setAsideUnusableFile(const QString &path)
{
    struct stat status
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // A link is never used, whatever it points at: the settings would be
    // written through it, over its target (any file at all, for root).
    const bool usable = S_ISREG(status.st_mode) && status.st_size <= maxSettingsFileBytes;
    if (usable)
        return std::nullopt;
    const QString stamp =
        path + QStringLiteral(".unusable-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    // Never over an earlier one set aside in the same second.
    QString aside = stamp;
    struct stat taken
    {
    };
    for (int n = 2; ::lstat(QFile::encodeName(aside).constData(), &taken) == 0; ++n)
        aside = stamp + u'-' + QString::number(n);
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0) {
        qWarning("[ChordEditor] The settings file %s cannot be used or moved aside: %s",
                 qPrintable(path), std::strerror(errno));
        return std::nullopt;
    }
    qWarning("[ChordEditor] The settings file could not be used; it was moved to %s",
             qPrintable(aside));
    return aside;
}

SettingsPreferencesStore::SettingsPreferencesStore()
    : m_fileChecked((setAsideUnusableFile(settingsFilePath()), true)),
      m_settings(QSettings::NativeFormat, QSettings::UserScope, organization, application)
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

void SettingsPreferencesStore::setBool(const QString &key, bool value)
{
    m_settings.setValue(key, value);
    setAsideUnusableFile(m_settings.fileName());
    m_settings.sync();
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
        // A link put in the file's place since the start is moved aside
        // before anything is written.
        setAsideUnusableFile(settings.fileName());
        settings.sync();
        // Not the user's concern at the moment of the edit (the song is still
        // on screen), but a recovery after a crash would miss it: say so in
        // the log.
        if (settings.status() != QSettings::NoError)
            qWarning("[ChordEditor] The autosave could not be written to %s",
                     qPrintable(settings.fileName()));
    }
}

} // namespace plimsy
