#pragma once

#include <QObject>
#include <QStringList>

namespace plimsy {

class PreferencesStore;

// The files opened and saved last, newest first, at most `maxCount`, kept
// in the preferences so every window and the next start see them.
class RecentFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxCount = 10;
    static inline const QString preferenceKey = QStringLiteral("recent_files");

    explicit RecentFiles(PreferencesStore &preferences, QObject *parent = nullptr);

    // Read from the preferences each time: another window may have added one.
    QStringList paths() const;
    void add(const QString &path);
    void remove(const QString &path);
    // Takes out every path that no longer names a regular file.
    void removeMissing();

signals:
    void changed();

private:
    void store(const QStringList &paths);

    PreferencesStore &m_preferences;
};

} // namespace plimsy
