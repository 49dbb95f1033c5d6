#pragma once

#include "book_listing.h"
#include "model/song.h"
#include "sheet/pdf_layout_settings.h"
#include "sheet/sheet_font.h"
#include "sheet/sheet_part.h"

#include <atomic>
#include <functional>
#include <memory>
#include <QByteArray>
#include <QList>
#include <QString>

namespace plimsy {

struct ChordSheetLayout;

struct SongbookOptions
{
    enum class Sort { Title, Artist, None };

    // A title page with this title, `author` and `date` under it (none
    // when the title is empty); the title and the author are also the
    // document's.
    QString title;
    QString date;
    QString author;
    Sort sort = Sort::Title;
    bool contents = true;
    // Indexes at the end: of first lines, and of artists (their songs under
    // each).
    bool indexFirstLines = false;
    bool indexArtists = false;
    // Every song starts on a right-hand (odd) page, a blank page before it
    // where needed.
    bool startOnRightPage = false;
    // A song of two pages starts on a left-hand (even) page, so both face
    // the player at once (a blank page before it where needed).
    bool twoPageSpread = false;
    // Over each song's own layout: chord diagrams for this instrument
    // ("guitar", ...; "none" takes them away; empty keeps each song's own),
    // and chords named so (a song without a key keeps its letters).
    QString diagrams;
    ChordNames chordNames = ChordNames::Letters;
    // Under a capo, the sounding chords instead of the shapes played.
    bool soundingChords = false;
    // Whose book it is: every song as that player's part.
    SheetPart part;
    // Over each song's own: the chords' style (none: each song's own), and
    // the book's face (one for the whole book: the builder is given it).
    std::optional<ChordStyle> chordStyle;
    SheetTypeface typeface = SheetTypeface::Mono;
};

struct SongbookSong
{
    QString source; // where it was read from
    Song song;
};

struct Songbook
{
    QByteArray pdf;
    int pageCount = 0;
    // In book order: the song's source and its first page (counted from
    // the PDF's first page, as printed).
    QList<QPair<QString, int>> songs;
    // Songs left out, each with its reason (a sheet that cannot be laid
    // out: a thousand pages, a line taller than a page).
    QList<QPair<QString, QString>> problems;
    // The making was cancelled; nothing else is set.
    bool cancelled = false;
};

// Many songs as one PDF: a title page, contents (titles, artists, page
// numbers with dot leaders, each line a link to its song), every song's
// sheet as it prints alone, indexes of first lines and artists when asked,
// page numbers on every page after the first and a song's title at the
// head of its later pages, and an outline ("Contents", "Songs" with one
// entry per song, each index).
class SongbookBuilder
{
public:
    static constexpr double margin = 48.0;
    static constexpr double furnitureSize = 9.0;

    SongbookBuilder(std::shared_ptr<const SheetFont> font, SongbookOptions options);

    enum class Step { LayingOut, Writing };
    using Progress = std::function<void(Step, int, int)>;
    // `progress(step, done, total)` after each song is laid out, and after
    // each is written. A song that cannot be laid out is left out and named
    // in the book's problems. Stops soon after `cancel` is set (the book
    // then says it was cancelled). Throws ChordSheetError when the PDF
    // cannot be written. May run on any thread.
    Songbook build(QList<SongbookSong> songs, const Progress &progress = {},
                   const std::atomic_bool *cancel = nullptr) const;
    // What `build` would make, without the PDF: its page count, where each
    // song starts and the problems.
    Songbook count(QList<SongbookSong> songs, const Progress &progress = {},
                   const std::atomic_bool *cancel = nullptr) const;

    // The songs in the order the options ask for (stable: equal keys keep
    // their order).
    static void sort(QList<SongbookSong> &songs, SongbookOptions::Sort sort);
    // The order in which a book files entries of these titles and artists:
    // indices into them (stable; none with Sort::None).
    static QList<qsizetype> filingOrder(const QStringList &titles, const QStringList &artists,
                                        SongbookOptions::Sort sort);

private:
    struct Plan;
    struct Index
    {
        QString heading;
        QString destination;
        QList<ListingEntry> entries;
    };
    Plan plan(QList<SongbookSong> songs, const Progress &progress,
              const std::atomic_bool *cancel) const;
    QList<Index> indexes(const Plan &plan) const;
    // A song's sheet as the book prints it (its own options over the song's).
    ChordSheetLayout layOutSong(const Song &song) const;
    Songbook write(Plan plan, const Progress &progress, const std::atomic_bool *cancel) const;

    std::shared_ptr<const SheetFont> m_font;
    SongbookOptions m_options;
};

} // namespace plimsy
