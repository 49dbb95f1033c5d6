/*
 * Reads the songs a set names and prepares them for a book. Each entry's path is resolved against
 * the set file, checked by name, read, and then given the entry's capo and key. Failures do not
 * stop the run: they are gathered as problems or notes under the entry's path, and the next entry
 * follows.
 */
#include "set_songs.h"

#include "format/set_list_file.h"
#include "library/library_index.h"
#include "songbook_sources.h"
#include "theory/key_detection.h"
#include "theory/music_theory.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

namespace plimsy {

namespace {

int tonicPitchClass(const MusicalKey &key)
{
    // A tonic that does not read as a note name counts as pitch class 0.
    const std::optional<NoteName> tonic = leadingNoteName(key.tonic);
    return tonic ? tonic->pitchClass : 0;
}

} // namespace

std::optional<QString> playAsEntry(Song &song, const SetEntry &entry)
{
    // The capo goes on before the key is looked at, so it holds even when no key is asked for or
    // none can be found.
    if (entry.capo)
        song.capo = *entry.capo;
    if (!entry.key)
        return std::nullopt;
    const std::optional<MusicalKey> own = song.key ? song.key : detectKey(song);
    if (!own)
        return QStringLiteral("the song has no chords to find its key from; played as written");
    // "Play it in G" starts it on G: the song keeps its mode (a minor song
    // asked in G is in G minor), the shortest way up or down.
    int semitones = (tonicPitchClass(*entry.key) - tonicPitchClass(*own) + 12) % 12;
    // From A (9) to C (0) gives (0 - 9 + 12) % 12 = 3, up three. From C to A gives 9, which
    // becomes -3, down three. Exactly 6 stays upward.
    if (semitones > 6)
        semitones -= 12;
    song.key = own;
    const std::optional<MusicalKey> target =
        MusicalKey::fromName(entry.key->tonic + (own->minor ? QStringLiteral("m") : QString()));
    if (target)
        transposeSong(song, semitones, *target);
    else
        transposeSong(song, semitones); // no such key (Dbm): spelled as the move spells it
    return std::nullopt;
}

std::optional<QString> setEntryRefusal(const QString &path)
{
    if (path.endsWith(QStringLiteral(".plxset"), Qt::CaseInsensitive))
        return QStringLiteral("a set file, not a song");
    if (!LibraryIndex::looksLikeSong(path))
        return QStringLiteral("not a song's file name (.plx, .cho, .chordpro, .txt and the like)");
    return std::nullopt;
}

SetSongs readSetSongs(const SetList &set, const QString &setFilePath)
{
    SetSongs result;
    for (const SetEntry &entry : set.entries) {
        const QString path = setEntryFilePath(setFilePath, entry.path);
        if (const std::optional<QString> refused = setEntryRefusal(path)) {
            result.problems.append({entry.path, *refused});
            continue;
        }
        SongbookSources read = readSongbookSources({path});
        for (const auto &problem : std::as_const(read.problems))
            result.problems.append({entry.path, problem.second});
        if (read.songs.isEmpty())
            continue;
        // One entry stands for one song, so only the first song read from its file is used.
        SongbookSong song = std::move(read.songs.first());
        // The path as the set writes it replaces the source, matching the paths in the problems
        // and notes.
        song.source = entry.path;
        if (const std::optional<QString> note = playAsEntry(song.song, entry))
            result.notes.append({entry.path, *note});
        result.songs.append(std::move(song));
    }
    return result;
}

void setBookOptions(SongbookOptions &options, const SetList &set, const QString &setFilePath)
{
    options.sort = SongbookOptions::Sort::None;
    options.title = !set.name.isEmpty()      ? set.name
                    : !setFilePath.isEmpty() ? QFileInfo(setFilePath).completeBaseName()
                                             : QStringLiteral("Set");
    // A date that is not in ISO form is replaced by today's. The C locale keeps month names in
    // English on every system.
    const QDate date = QDate::fromString(set.date, Qt::ISODate);
    options.date = QLocale::c().toString(date.isValid() ? date : QDate::currentDate(),
                                         QStringLiteral("d MMMM yyyy"));
    if (!set.venue.isEmpty())
        options.date += QStringLiteral(" \u00B7 ") + set.venue;
}

} // namespace plimsy
