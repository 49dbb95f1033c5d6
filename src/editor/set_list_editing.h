#pragma once

#include "model/set_list.h"

#include <optional>
#include <QList>
#include <QObject>
#include <QString>

namespace plimsy {

// The set being put together in the app: its entries added, moved, taken
// out and given a key, capo, note and duration for the gig; each entry's
// song looked up (its title, or why it cannot be read); opened from and
// saved to its .plxset file (entries named relative to it where they can
// be); the total time.
class SetListEditing : public QObject
{
    Q_OBJECT

public:
    // What the list shows of an entry's song.
    struct Shown
    {
        QString title;   // the song's, or the file's name when unread
        QString key;     // the song's own key
        QString problem; // why the song cannot be read (shown in red)

        friend bool operator==(const Shown &, const Shown &) = default;
    };

    const SetList &set() const { return m_set; }
    const std::optional<QString> &filePath() const { return m_filePath; }
    bool hasUnsavedChanges() const { return m_unsaved; }
    const Shown &shown(int entry) const { return m_shown[entry]; }
    int count() const { return int(m_set.entries.size()); }

    void newSet();
    // The reason the file could not be opened, or empty.
    QString open(const QString &path);
    // Saves to `path` (relative entries made anew for its folder); the
    // reason it failed, or empty.
    QString save(const QString &path);

    void setName(const QString &name);
    void setDate(const QString &isoDate);
    void setVenue(const QString &venue);
    // Songs' files at the end (or before `at`); the first index added.
    int add(const QStringList &songFiles, int at = -1);
    void remove(int entry);
    void move(int from, int to);
    void setKey(int entry, const std::optional<MusicalKey> &key);
    void setCapo(int entry, std::optional<int> capo);
    void setNote(int entry, const QString &note);
    void setDuration(int entry, std::optional<int> seconds);
    // Every entry's song looked up again (songs saved, moved or removed
    // on disk since); `changed` only when what is shown changed.
    void recheck();
    // Where the entry's song is on disk.
    QString songFilePath(int entry) const;
    // What the entries' paths are read from: the set's file, or, before it
    // has one, a place from which they are whole paths.
    QString base() const;
    // "2:45" or "1:02:05"; empty, or any other text, is none.
    static std::optional<int> durationFromText(const QString &text);

signals:
    void changed();

private:
    Shown lookUp(const SetEntry &entry) const;
    void edited();

    SetList m_set;
    QList<Shown> m_shown;
    std::optional<QString> m_filePath;
    bool m_unsaved = false;
};

} // namespace plimsy
