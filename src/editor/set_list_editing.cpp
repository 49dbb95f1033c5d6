/*
 * Edits a set list in memory beside a second list of what each song's file yielded for display.
 * Entries in m_set and rows in m_shown share their indices, so add(), remove() and move() change
 * both. A setter returns early when nothing differs and otherwise ends in edited(), which marks
 * the set unsaved and emits changed(). Entry paths are read against base(), so a new m_filePath
 * calls for paths named anew, as in save().
 */
#include "set_list_editing.h"

#include "book/set_songs.h"
#include "format/set_list_file.h"
#include "interchange/song_file_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace plimsy {

QString SetListEditing::base() const
{
    // A set without a file yet names its songs by their whole paths.
    return m_filePath.value_or(QDir::rootPath() + QStringLiteral("new.plxset"));
}

QString SetListEditing::songFilePath(int entry) const
{
    // The index is not checked here: the caller passes one from 0 to count() - 1.
    return setEntryFilePath(base(), m_set.entries[entry].path);
}

SetListEditing::Shown SetListEditing::lookUp(const SetEntry &entry) const
{
    Shown shown;
    const QString path = setEntryFilePath(base(), entry.path);
    // The file's name stands in until the song is read, so a row with a problem still has a title.
    // Just the last suffix is cut: "my.song.txt" gives "my.song".
    shown.title = QFileInfo(path).completeBaseName();
    if (const std::optional<QString> refused = setEntryRefusal(path)) {
        shown.problem = *refused;
        return shown;
    }
    const SongFileRead read = readSongFile(path);
    if (!read.song) {
        shown.problem = read.error;
        return shown;
    }
    if (!read.song->title.isEmpty())
        shown.title = read.song->title;
    if (read.song->key)
        shown.key = read.song->key->name();
    return shown;
}

void SetListEditing::edited()
{
    m_unsaved = true;
    emit changed();
}

void SetListEditing::newSet()
{
    m_set = SetList();
    m_shown.clear();
    m_filePath.reset();
    m_unsaved = false;
    emit changed();
}

QString SetListEditing::open(const QString &path)
{
    SetListLoadResult loaded = loadSetListFile(path);
    // The file is loaded into a local first, so a failure leaves the current set and its unsaved
    // mark as they were.
    if (!loaded.set)
        return loaded.error;
    m_set = std::move(*loaded.set);
    // Set before the look-ups below, because lookUp() resolves the entries against base().
    m_filePath = QFileInfo(path).absoluteFilePath();
    m_shown.clear();
    for (const SetEntry &entry : std::as_const(m_set.entries))
        m_shown.append(lookUp(entry));
    m_unsaved = false;
    emit changed();
    return {};
}

void SetListEditing::recheck()
{
    QList<Shown> shown;
    for (const SetEntry &entry : std::as_const(m_set.entries))
        shown.append(lookUp(entry));
    if (shown == m_shown)
        return;
    // What the disk says about the songs is not part of the set, so the unsaved mark stays as it
    // is.
    m_shown = std::move(shown);
    emit changed();
}

QString SetListEditing::save(const QString &path)
{
    const QString target = QFileInfo(path).absoluteFilePath();
    SetList saved = m_set;
    // Each path is resolved against the old base and then named for the target. m_filePath must
    // keep its old value until this is done, and the work is on a copy, so a failed save changes
    // nothing in memory.
    for (SetEntry &entry : saved.entries)
        entry.path = setEntryPathFor(target, setEntryFilePath(base(), entry.path));
    if (const QString error = saveSetListFile(target, saved); !error.isEmpty())
        return error;
    m_set = std::move(saved);
    m_filePath = target;
    m_unsaved = false;
    emit changed();
    return {};
}

void SetListEditing::setName(const QString &name)
{
    if (name == m_set.name)
        return;
    m_set.name = name;
    edited();
}

void SetListEditing::setDate(const QString &isoDate)
{
    if (isoDate == m_set.date)
        return;
    m_set.date = isoDate;
    edited();
}

void SetListEditing::setVenue(const QString &venue)
{
    if (venue == m_set.venue)
        return;
    m_set.venue = venue;
    edited();
}

int SetListEditing::add(const QStringList &songFiles, int at)
{
    // A negative or too large position means the end. With 3 entries, two files added at 1 take
    // places 1 and 2, and the answer is 1.
    int position = at < 0 || at > count() ? count() : at;
    const int first = position;
    for (const QString &file : songFiles) {
        // Files beyond the limit are left out; those already inserted stay.
        if (count() >= SetList::maxEntries)
            break;
        SetEntry entry;
        entry.path = setEntryPathFor(base(), file);
        m_set.entries.insert(position, entry);
        m_shown.insert(position, lookUp(entry));
        ++position;
    }
    // The position advances with each insertion, so a call that added nothing marks no change,
    // though it still returns the place it would have used.
    if (position != first)
        edited();
    return first;
}

void SetListEditing::remove(int entry)
{
    if (entry < 0 || entry >= count())
        return;
    m_set.entries.removeAt(entry);
    m_shown.removeAt(entry);
    edited();
}

void SetListEditing::move(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    // `to` is where the entry ends up: moving 0 to 2 in a, b, c, d gives b, c, a, d.
    m_set.entries.move(from, to);
    m_shown.move(from, to);
    edited();
}

void SetListEditing::setKey(int entry, const std::optional<MusicalKey> &key)
{
    if (entry < 0 || entry >= count() || m_set.entries[entry].key == key)
        return;
    // This is the key for the gig; the row in m_shown goes on showing the song's own.
    m_set.entries[entry].key = key;
    edited();
}

void SetListEditing::setCapo(int entry, std::optional<int> capo)
{
    // A capo outside 0 to 11 counts as none, so 12 clears a capo of 3. It is settled before the
    // comparison, so 12 on an entry without a capo is no edit.
    if (capo && (*capo < 0 || *capo > 11))
        capo.reset();
    if (entry < 0 || entry >= count() || m_set.entries[entry].capo == capo)
        return;
    m_set.entries[entry].capo = capo;
    edited();
}

void SetListEditing::setNote(int entry, const QString &note)
{
    if (entry < 0 || entry >= count() || m_set.entries[entry].note == note)
        return;
    m_set.entries[entry].note = note;
    edited();
}

void SetListEditing::setDuration(int entry, std::optional<int> seconds)
{
    if (entry < 0 || entry >= count() || m_set.entries[entry].durationSeconds == seconds)
        return;
    m_set.entries[entry].durationSeconds = seconds;
    edited();
}

std::optional<int> SetListEditing::durationFromText(const QString &text)
{
    // Minutes may go past 59, with or without hours, but seconds may not: "90:00" is accepted and
    // "2:75" is not.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(?:(\\d{1,2}):)?(\\d{1,3}):([0-5]\\d)\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Without hours the first capture is empty and counts as 0: "2:45" gives 165, and "1:02:05"
    // gives 3600 + 120 + 5 = 3725.
    const int seconds = match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 +
                        match.captured(3).toInt();
    if (seconds > SetList::maxDurationSeconds)
        return std::nullopt;
    return seconds;
}

} // namespace plimsy
