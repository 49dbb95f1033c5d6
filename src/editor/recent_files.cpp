/*
 * Keeps a newline-joined list of paths under one preference key. A change reads the stored list,
 * edits that copy and hands it to store(), which writes it back and emits changed(); the object
 * itself holds no list between calls.
 */
#include "recent_files.h"

#include "platform/preferences_store.h"

#include <QFileInfo>

namespace plimsy {

RecentFiles::RecentFiles(PreferencesStore &preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences)
{}

QStringList RecentFiles::paths() const
{
    // One path a line: a path holds no line break that a user would keep.
    QStringList paths =
        m_preferences.textValue(preferenceKey).value_or(QString()).split(u'\n', Qt::SkipEmptyParts);
    paths.removeDuplicates();
    return paths.mid(0, maxCount);
}

void RecentFiles::add(const QString &path)
{
    if (path.isEmpty() || path.contains(u'\n'))
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = paths();
    // Taking the path out before prepending it moves a known file to the front: with a, b, c
    // stored, adding c gives c, a, b.
    list.removeAll(absolute);
    list.prepend(absolute);
    store(list.mid(0, maxCount));
}

void RecentFiles::remove(const QString &path)
{
    QStringList list = paths();
    if (list.removeAll(path) > 0)
        store(list);
}

void RecentFiles::removeMissing()
{
    QStringList list = paths();
    const qsizetype before = list.size();
    list.removeIf([](const QString &path) { return !QFileInfo(path).isFile(); });
    if (list.size() != before)
        store(list);
}

void RecentFiles::store(const QStringList &paths)
{
    m_preferences.setText(preferenceKey, paths.join(u'\n'));
    emit changed();
}

} // namespace plimsy
