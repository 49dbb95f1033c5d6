/*
 * Makes a songbook PDF in two passes. The first sorts the songs, lays each one out to count its
 * pages, and fixes every first page and blank page; the second lays the songs out again and writes
 * them after the title page and contents, with the indexes and outline last. Page numbers printed
 * in the contents and indexes come from the first pass, so both passes must agree on every page.
 * Counting shares the first pass and the index code with writing. Cancelling travels as a private
 * exception that the two public entry points turn into a flag on the result.
 */
#include "songbook_builder.h"

#include "book_listing.h"
#include "book_text.h"
#include "interchange/chord_tokens.h"
#include "sheet/cairo_sheet_pdf.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/sheet_fit.h"
#include "sort_key.h"

#include <algorithm>
#include <QMap>

namespace plimsy {

namespace {

QString shownTitle(const Song &song)
{
    return song.title.isEmpty() ? QStringLiteral("(Untitled)") : song.title;
}

// A section's label written as a line of its own ("Verse 1:", "Chorus:").
bool isLabelLine(const LyricLine &line)
{
    // Fewer than three spaces and a heading word known to sectionKindForHeading are both needed,
    // so a sung line that merely ends in a colon is not taken for a label.
    const QString text = line.lyrics.trimmed();
    return line.chords.isEmpty() && text.endsWith(u':') && text.count(u' ') < 3 &&
           sectionKindForHeading(QStringView(text).chopped(1)) != SectionKind::Custom;
}

// Whether a line reads as words a singer sings, as an index of first lines
// lists them: not a link, a line of chord names, a note to the player
// ("key:C", "Intro:", "*Tutti Frutti:", "(stop)") or signs and numbers
// ("///", "<-2x", "1 2 3 4").
bool isSungWords(const QString &text)
{
    if (text.contains(QStringLiteral("://")) ||
        text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return false;
    if (text.endsWith(u':') || (text.startsWith(u'(') && text.endsWith(u')')))
        return false;
    // "key:C", "Capo: 2": a name, a colon and a value of a few characters.
    const qsizetype colon = text.indexOf(u':');
    // "key:C" has its colon at 3 and size 5, so 5 - 3 = 2 and it is dropped; "Oh: my love" gives
    // 11 - 2 = 9 and goes on. A space before the colon also lets the line through.
    if (colon > 0 && text.size() - colon <= 5 && !text.left(colon).contains(u' '))
        return false;
    bool word = false;
    // Stays true only while every token is a chord or a no-chord sign. "Am G" passes the
    // two-letter test through "Am", and this flag is what rejects it.
    bool onlyChords = true;
    for (const QString &token : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!ChordTokens::isChordSymbol(token) && !ChordTokens::isNoChord(token))
            onlyChords = false;
        qsizetype letters = 0;
        for (const QChar c : token) {
            // The run starts again at each sign or digit, so "2x" counts one letter and does not
            // make a word.
            letters = c.isLetter() ? letters + 1 : 0;
            // Two letters running, or one of a script without spaces.
            if (letters >= 2 || (c.isLetter() && c.unicode() >= 0x0900))
                word = true;
        }
    }
    return word && !onlyChords;
}

// The song's first line of lyrics (no comment, no label, no tab or grid
// block).
QString firstLyric(const Song &song)
{
    // Set while inside a tab or grid section, where lines are not lyrics. A new section start
    // decides it afresh, even when the previous section was never closed.
    bool asWritten = false;
    for (const LyricLine &line : song.lines) {
        if (line.sectionStart) {
            asWritten = line.sectionStart->kind == SectionKind::Tab ||
                        line.sectionStart->kind == SectionKind::Grid;
        }
        if (!asWritten && line.type == LineType::Lyric && !line.lyrics.trimmed().isEmpty() &&
            !isLabelLine(line) && isSungWords(line.lyrics.trimmed()))
            return line.lyrics.trimmed();
        // Cleared after the line has been tested, because the line that ends a section still
        // belongs to it.
        if (line.sectionEnd)
            asWritten = false;
    }
    return {};
}

QString songDestination(qsizetype index)
{
    // Contents lines, index lines, outline entries and the song's first page all meet through this
    // name, so each must pass the song's position in the planned list.
    return QStringLiteral("song-%1").arg(index + 1);
}

const QString contentsDestination = QStringLiteral("contents");

// A line of the contents a song (its page still 0 while the book is
// planned: the lines an entry takes do not depend on it).
QList<ListingEntry> contentsEntries(const QList<SongbookSong> &songs, const QList<int> &firstPages)
{
    QList<ListingEntry> entries;
    entries.reserve(songs.size());
    // An empty `firstPages` yields 0 for every song, which is how the planning pass calls this
    // before the pages are known.
    for (qsizetype i = 0; i < songs.size(); ++i)
        entries.append({shownTitle(songs[i].song), songs[i].song.artist, int(firstPages.value(i)),
                        songDestination(i)});
    return entries;
}

// Rows whose companion fonts are named in `from`, renamed into `to` (which
// gains the fonts it lacks): the book's texts on a song's page.
void moveFonts(QList<SheetRow> &rows, const QStringList &from, QStringList &to)
{
    // Font numbers are one more than the position in the list, and 0 needs no entry in it. If a
    // character has font 1 and that name stands third in `to`, its number becomes 3. Missing names
    // are added at the end, so numbers already in use keep their meaning.
    for (SheetRow &row : rows) {
        for (SheetCharacter &character : row.characters) {
            if (character.font == 0)
                continue;
            const QString &name = from.value(character.font - 1);
            qsizetype at = to.indexOf(name);
            if (at < 0) {
                to.append(name);
                at = to.size() - 1;
            }
            character.font = quint16(at + 1);
        }
    }
}

} // namespace

SongbookBuilder::SongbookBuilder(std::shared_ptr<const SheetFont> font, SongbookOptions options)
    : m_font(std::move(font)), m_options(std::move(options))
{}

QList<qsizetype> SongbookBuilder::filingOrder(const QStringList &titles, const QStringList &artists,
                                              SongbookOptions::Sort sort)
{
    QList<QPair<QString, qsizetype>> keys;
    keys.reserve(titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        QString key = bookSortKey(titles[i]);
        // The separator sorts below letters, so all songs of "Ann" come before those of "Anna"
        // whatever their titles. An artist list that is too short counts as empty names.
        if (sort == SongbookOptions::Sort::Artist)
            key = bookSortKey(artists.value(i)) + u'\x01' + key;
        keys.append({key, i});
    }
    if (sort != SongbookOptions::Sort::None)
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    // With no sorting asked for, the keys are still in input order and this is simply 0, 1, 2 and
    // so on.
    QList<qsizetype> order;
    order.reserve(keys.size());
    for (const auto &key : std::as_const(keys))
        order.append(key.second);
    return order;
}

void SongbookBuilder::sort(QList<SongbookSong> &songs, SongbookOptions::Sort sort)
{
    if (sort == SongbookOptions::Sort::None)
        return;
    QStringList titles;
    QStringList artists;
    for (const SongbookSong &song : std::as_const(songs)) {
        titles.append(shownTitle(song.song));
        artists.append(song.song.artist);
    }
    QList<SongbookSong> sorted;
    sorted.reserve(songs.size());
    // Each index occurs once in the filing order, so each song is moved from exactly once.
    for (const qsizetype i : filingOrder(titles, artists, sort))
        sorted.append(std::move(songs[i]));
    songs = std::move(sorted);
}

struct SongbookBuilder::Plan
{
    // `songs`, `pageCounts`, `blankBefore` and `firstPages` run in parallel: position i means the
    // same song in all four. Songs that failed to lay out are absent from each.
    QList<SongbookSong> songs;
    // How many pages each song's sheet takes. The sheets themselves are laid
    // out again while they are written, one at a time: a book of thousands
    // of songs never holds all of them at once.
    QList<int> pageCounts;
    // The source and reason of each song left out.
    QList<QPair<QString, QString>> problems;
    bool titlePage = false;
    int contentsPages = 0;
    // Per song: its first page, and whether a blank page comes before it.
    QList<int> firstPages;
    QList<bool> blankBefore;
    // The last page of the last song.
    int songsEnd = 0;
};

namespace {

// Thrown to unwind from any depth of the work. Both `build` and `count` catch it, so callers see
// only the `cancelled` flag.
struct Cancelled
{
};

void checkCancel(const std::atomic_bool *cancel)
{
    // A null pointer means the work cannot be cancelled. Relaxed order is enough because no other
    // data is read on the strength of the flag.
    if (cancel && cancel->load(std::memory_order_relaxed))
        throw Cancelled();
}

} // namespace

SongbookBuilder::Plan SongbookBuilder::plan(QList<SongbookSong> songs, const Progress &progress,
                                            const std::atomic_bool *cancel) const
{
    // Sorting comes first because everything below is stored by position.
    sort(songs, m_options.sort);
    const SheetFont &font = *m_font;

    // Every song's sheet as it prints alone, without its own page numbers;
    // one that cannot be laid out is left out.
    Plan plan;
    plan.pageCounts.reserve(songs.size());
    const qsizetype total = songs.size();
    // `i` moves on only after a success, since a removal brings the next song to the same place.
    // `done` counts every attempt, so progress still reaches `total`: with three songs and the
    // second failing, `i` takes the values 0, 1, 1 while `done` reports 1, 2, 3.
    for (qsizetype i = 0, done = 0; i < songs.size(); ++done) {
        checkCancel(cancel);
        try {
            // When the layout throws, nothing has been appended yet, so the counts stay in step
            // with the songs kept.
            plan.pageCounts.append(int(layOutSong(songs[i].song).pages.size()));
            ++i;
        } catch (const ChordSheetError &error) {
            // The source has to be taken before the removal, after which position i holds another
            // song.
            plan.problems.append({songs[i].source, QString::fromUtf8(error.what())});
            songs.removeAt(i);
        }
        if (progress)
            progress(Step::LayingOut, int(done + 1), int(total));
    }
    plan.songs = std::move(songs);

    // The contents: as many pages as its lines take, known before any
    // number is printed.
    BookText text(font);
    plan.titlePage = !m_options.title.isEmpty();
    plan.contentsPages =
        m_options.contents ? BookListing(text).pageCount(contentsEntries(plan.songs, {})) : 0;
    // The first page free for songs, counted from 1. A title page and two contents pages make it
    // 4.
    int nextPage = (plan.titlePage ? 1 : 0) + plan.contentsPages + 1;
    for (const int pages : std::as_const(plan.pageCounts)) {
        const bool spread = m_options.twoPageSpread && pages == 2;
        // A two-page song that would start on page 5 gets a blank there and takes 6 and 7. The
        // spread rule comes before the right-hand rule for such songs; any other length follows
        // the right-hand rule, where a start on 4 moves to 5.
        const bool blank =
            spread ? nextPage % 2 == 1 : m_options.startOnRightPage && nextPage % 2 == 0;
        plan.blankBefore.append(blank);
        nextPage += blank ? 1 : 0;
        plan.firstPages.append(nextPage);
        nextPage += pages;
    }
    // With no songs this is just the number of front pages.
    plan.songsEnd = nextPage - 1;
    return plan;
}

// Both passes go through here, and the second relies on getting the page count the first one
// found. Anything that could make the result differ between two calls would put the printed page
// numbers out of step.
ChordSheetLayout SongbookBuilder::layOutSong(const Song &song) const
{
    PdfLayoutSettings settings = PdfLayoutSettings::fromSong(song);
    // Three cases: "none" clears the instrument, an empty option leaves the song's own choice, and
    // any other value replaces it.
    if (m_options.diagrams == u"none")
        settings.diagramInstrument.clear();
    else if (!m_options.diagrams.isEmpty())
        settings.diagramInstrument = m_options.diagrams;
    settings.chordNames = m_options.chordNames;
    settings.capoShapes = !m_options.soundingChords;
    // The book puts on its own numbers and running titles, because a song's sheet knows only its
    // own page count.
    settings.pageFurniture = false;
    settings.chordStyle = m_options.chordStyle.value_or(settings.chordStyle);
    settings.typeface = m_font->typeface();
    // The part is applied to a copy, so the planned song stays as it was for the second layout and
    // for the titles and indexes.
    Song played = song;
    applySheetPart(m_options.part, played, settings);
    return layOutSheet(played, *m_font, settings);
}

// Needs a finished plan, since every entry carries the final first page of its song. An index that
// would have no entries is left out entirely, with no page and no outline entry.
QList<SongbookBuilder::Index> SongbookBuilder::indexes(const Plan &plan) const
{
    const QList<SongbookSong> &songs = plan.songs;
    QList<Index> indexes;
    if (m_options.indexFirstLines) {
        QList<QPair<QString, ListingEntry>> lines;
        for (qsizetype i = 0; i < songs.size(); ++i) {
            const QString first = firstLyric(songs[i].song);
            if (!first.isEmpty())
                lines.append(
                    {bookSortKey(first),
                     {first, shownTitle(songs[i].song), plan.firstPages[i], songDestination(i)}});
        }
        // Lines with equal keys stay in book order.
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        Index index{
            QStringLiteral("Index of First Lines"), QStringLiteral("index-first-lines"), {}};
        for (const auto &line : std::as_const(lines))
            index.entries.append(line.second);
        if (!index.entries.isEmpty())
            indexes.append(std::move(index));
    }
    if (m_options.indexArtists) {
        // Each artist once, their songs by title under them.
        QMap<QString, QPair<QString, QList<qsizetype>>> artists;
        for (qsizetype i = 0; i < songs.size(); ++i) {
            const QString &artist = songs[i].song.artist;
            if (artist.trimmed().isEmpty())
                continue;
            // Spellings that share a sort key fall under one artist, shown as the first of them is
            // written. The map's key order is also the order of the printed index.
            auto &entry = artists[bookSortKey(artist)];
            if (entry.first.isEmpty())
                entry.first = artist.trimmed();
            entry.second.append(i);
        }
        QStringList titleKeys;
        // Worked out once per song, so the comparison below does not rebuild keys each time it is
        // called.
        for (const SongbookSong &song : songs)
            titleKeys.append(bookSortKey(shownTitle(song.song)));
        Index index{QStringLiteral("Index of Artists"), QStringLiteral("index-artists"), {}};
        // Iterating a QMap gives its values in key order. They are taken by reference so each
        // artist's list can be sorted in place.
        for (auto &[name, indices] : artists) {
            // The artist's own row has no page and no destination; the songs under it carry both.
            index.entries.append({name, {}, 0, {}, true});
            std::stable_sort(indices.begin(), indices.end(),
                             [&](qsizetype a, qsizetype b) { return titleKeys[a] < titleKeys[b]; });
            for (const qsizetype i : std::as_const(indices))
                index.entries.append({shownTitle(songs[i].song),
                                      {},
                                      plan.firstPages[i],
                                      songDestination(i),
                                      false,
                                      true});
        }
        if (!index.entries.isEmpty())
            indexes.append(std::move(index));
    }
    return indexes;
}

Songbook SongbookBuilder::count(QList<SongbookSong> songs, const Progress &progress,
                                const std::atomic_bool *cancel) const
{
    Songbook book;
    try {
        const Plan planned = plan(std::move(songs), progress, cancel);
        book.problems = planned.problems;
        BookText text(*m_font);
        const BookListing listing(text);
        book.pageCount = planned.songsEnd;
        // The indexes are laid out in full just to count their pages, which follow directly after
        // the last song.
        for (const Index &index : indexes(planned))
            book.pageCount +=
                int(listing.pages(index.heading, index.destination, index.entries).size());
        for (qsizetype i = 0; i < planned.songs.size(); ++i)
            book.songs.append({planned.songs[i].source, planned.firstPages[i]});
    } catch (const Cancelled &) {
        // Replaces whatever was gathered so far, so a cancelled book carries nothing but the flag.
        book = Songbook();
        book.cancelled = true;
    }
    return book;
}

Songbook SongbookBuilder::build(QList<SongbookSong> songs, const Progress &progress,
                                const std::atomic_bool *cancel) const
{
    try {
        // The writing pass checks for cancelling too, so it has to run inside the same try block.
        // Other exceptions pass through to the caller.
        return write(plan(std::move(songs), progress, cancel), progress, cancel);
    } catch (const Cancelled &) {
        Songbook book;
        book.cancelled = true;
        return book;
    }
}

// Pages must be added in exactly the order the plan counted them: title page, contents, then each
// song with its blank page, then the indexes.
Songbook SongbookBuilder::write(Plan plan, const Progress &progress,
                                const std::atomic_bool *cancel) const
{
    const SheetFont &font = *m_font;
    const QSizeF pageSize = ChordSheetLayout::pageSize();
    const double width = pageSize.width() - 2 * margin;
    const double height = pageSize.height() - 2 * margin;
    const QList<SongbookSong> &songs = plan.songs;
    Songbook book;
    book.problems = plan.problems;

    BookText text(font);
    QList<BookPage> front;
    if (plan.titlePage) {
        BookPage titlePage;
        // Shortened before it is measured, so the centring offset below cannot become negative
        // through an overlong title.
        const QString title = text.elided(m_options.title, 28.0, width);
        const double top = height / 3;
        titlePage.page.rows.append(text.row(
            title, 28.0, QPointF(margin + (width - text.width(title, 28.0)) / 2, margin + top)));
        // Who made it, then when, centred under the title.
        double y = margin + top + text.lineHeight(28.0) + 12.0;
        for (const auto &[line, size] :
             {std::pair{m_options.author, 14.0}, std::pair{m_options.date, 12.0}}) {
            // An empty author takes up no height, so the date moves up into its place.
            if (line.isEmpty())
                continue;
            const QString shown = text.elided(line, size, width);
            titlePage.page.rows.append(
                text.row(shown, size, QPointF(margin + (width - text.width(shown, size)) / 2, y)));
            y += text.lineHeight(size) + 6.0;
        }
        front.append(std::move(titlePage));
    }
    const BookListing listing(text);
    if (plan.contentsPages > 0) {
        // The same entries as in planning, now with their real pages. They must fill as many pages
        // as before, or every song would start off its printed number.
        front.append(listing.pages(QStringLiteral("Contents"), contentsDestination,
                                   contentsEntries(songs, plan.firstPages)));
    }
    // Page numbers on every page after the first; a song's title over its
    // later pages. Both sit in the middle of their margin.
    const double furnitureHeight = text.lineHeight(furnitureSize);
    // Only adds the row. The caller advances the count, so the first page is counted although it
    // shows no number.
    const auto addNumber = [&](SheetPage &page, int number) {
        if (number < 2)
            return;
        const QString printed = QString::number(number);
        page.rows.append(
            text.row(printed, furnitureSize,
                     QPointF((pageSize.width() - text.width(printed, furnitureSize)) / 2,
                             pageSize.height() - margin + (margin - furnitureHeight) / 2)));
    };

    CairoSheetPdf pdf(font);
    pdf.setMetadata(m_options.title, m_options.author);
    // Runs over every page added, blanks included, which keeps it equal to the plan's first pages
    // when a song begins.
    int pageNumber = 0;
    for (BookPage &page : front) {
        addNumber(page.page, ++pageNumber);
        pdf.addPage(page.page, text.fonts(), page.destinations, page.links);
    }
    for (qsizetype i = 0; i < songs.size(); ++i) {
        checkCancel(cancel);
        // The blank page gets a number but no destination, so links land on the song's first page
        // after it.
        if (plan.blankBefore[i]) {
            SheetPage blank;
            addNumber(blank, ++pageNumber);
            pdf.addPage(blank, text.fonts());
        }
        // Laid out as when the pages were counted (the same song and
        // settings give the same sheet), and let go once written.
        ChordSheetLayout sheet = layOutSong(songs[i].song);
        const QString title = text.elided(shownTitle(songs[i].song), furnitureSize, width);
        for (qsizetype p = 0; p < sheet.pages.size(); ++p) {
            SheetPage &page = sheet.pages[p];
            ++pageNumber;
            // The book's own texts, their fonts named in the song's list.
            SheetPage furniture;
            addNumber(furniture, pageNumber);
            if (p > 0)
                furniture.rows.append(text.row(title, furnitureSize,
                                               QPointF(margin, (margin - furnitureHeight) / 2)));
            // The furniture was set with the book text's fonts, while the page is written with the
            // sheet's list. Without renumbering, its characters would point at the wrong fonts
            // once merged into the page.
            moveFonts(furniture.rows, text.fonts(), sheet.fonts);
            page.rows.append(std::move(furniture.rows));
            QList<CairoSheetPdf::Destination> destinations;
            // Only a song's first page is a link target, placed at its top.
            if (p == 0)
                destinations.append({songDestination(i), 0});
            pdf.addPage(page, sheet.fonts, destinations);
        }
        book.songs.append({songs[i].source, plan.firstPages[i]});
        // The total here counts the songs kept, so it can be lower than the one reported while
        // laying out.
        if (progress)
            progress(Step::Writing, int(i + 1), int(songs.size()));
    }
    // The indexes, after the songs.
    const QList<Index> after = indexes(plan);
    for (const Index &index : after) {
        for (BookPage &page : listing.pages(index.heading, index.destination, index.entries)) {
            addNumber(page.page, ++pageNumber);
            pdf.addPage(page.page, text.fonts(), page.destinations, page.links);
        }
    }

    QList<CairoSheetPdf::OutlineEntry> outline;
    if (plan.contentsPages > 0)
        outline.append({QStringLiteral("Contents"), contentsDestination, -1});
    if (!songs.isEmpty()) {
        outline.append({QStringLiteral("Songs"), songDestination(0), -1});
        // The outline refers to a parent by its position in the list, with -1 for the top level.
        // "Songs" stands at 1 after "Contents", or at 0 without it, so the position is taken from
        // the list itself.
        const int parent = int(outline.size()) - 1;
        for (qsizetype i = 0; i < songs.size(); ++i)
            outline.append({shownTitle(songs[i].song), songDestination(i), parent});
    }
    for (const Index &index : after)
        outline.append({index.heading, index.destination, -1});
    pdf.setOutline(outline);
    book.pageCount = int(pdf.pageCount());
    book.pdf = pdf.finish();
    return book;
}

} // namespace plimsy
