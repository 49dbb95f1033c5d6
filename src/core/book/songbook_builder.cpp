#include "songbook_builder.h"

#include "book_listing.h"
#include "book_text.h"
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

// The song's first line of lyrics (no comment, no tab or grid block).
QString firstLyric(const Song &song)
{
    bool asWritten = false;
    for (const LyricLine &line : song.lines) {
        if (line.sectionStart) {
            asWritten = line.sectionStart->kind == SectionKind::Tab ||
                        line.sectionStart->kind == SectionKind::Grid;
        }
        if (!asWritten && line.type == LineType::Lyric && !line.lyrics.trimmed().isEmpty())
            return line.lyrics.trimmed();
        if (line.sectionEnd)
            asWritten = false;
    }
    return {};
}

QString songDestination(qsizetype index)
{
    return QStringLiteral("song-%1").arg(index + 1);
}

const QString contentsDestination = QStringLiteral("contents");

// Rows whose companion fonts are named in `from`, renamed into `to` (which
// gains the fonts it lacks): the book's texts on a song's page.
void moveFonts(QList<SheetRow> &rows, const QStringList &from, QStringList &to)
{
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

void SongbookBuilder::sort(QList<SongbookSong> &songs, SongbookOptions::Sort sort)
{
    if (sort == SongbookOptions::Sort::None)
        return;
    QList<QPair<QString, qsizetype>> keys;
    for (qsizetype i = 0; i < songs.size(); ++i) {
        const Song &song = songs[i].song;
        QString key = bookSortKey(shownTitle(song));
        if (sort == SongbookOptions::Sort::Artist)
            key = bookSortKey(song.artist) + u'\x01' + key;
        keys.append({key, i});
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<SongbookSong> sorted;
    sorted.reserve(songs.size());
    for (const auto &key : std::as_const(keys))
        sorted.append(std::move(songs[key.second]));
    songs = std::move(sorted);
}

Songbook SongbookBuilder::build(QList<SongbookSong> songs,
                                const std::function<void(Step, int, int)> &progress) const
{
    sort(songs, m_options.sort);
    const SheetFont &font = *m_font;
    const QSizeF pageSize = ChordSheetLayout::pageSize();
    const double width = pageSize.width() - 2 * margin;
    const double height = pageSize.height() - 2 * margin;

    // Every song's sheet as it prints alone, without its own page numbers;
    // one that cannot be laid out is left out.
    Songbook book;
    QList<ChordSheetLayout> sheets;
    sheets.reserve(songs.size());
    const qsizetype total = songs.size();
    for (qsizetype i = 0, done = 0; i < songs.size(); ++done) {
        PdfLayoutSettings settings = PdfLayoutSettings::fromSong(songs[i].song);
        if (m_options.adjust)
            m_options.adjust(settings);
        settings.pageFurniture = false;
        try {
            sheets.append(layOutSheet(songs[i].song, font, settings));
            ++i;
        } catch (const ChordSheetError &error) {
            book.problems.append({songs[i].source, QString::fromUtf8(error.what())});
            songs.removeAt(i);
        }
        if (progress)
            progress(Step::LayingOut, int(done + 1), int(total));
    }

    BookText text(font);
    QList<BookPage> front;
    if (!m_options.title.isEmpty()) {
        BookPage titlePage;
        const QString title = text.elided(m_options.title, 28.0, width);
        const double top = height / 3;
        titlePage.page.rows.append(text.row(
            title, 28.0, QPointF(margin + (width - text.width(title, 28.0)) / 2, margin + top)));
        if (!m_options.date.isEmpty()) {
            titlePage.page.rows.append(
                text.row(m_options.date, 12.0,
                         QPointF(margin + (width - text.width(m_options.date, 12.0)) / 2,
                                 margin + top + text.lineHeight(28.0) + 12.0)));
        }
        front.append(std::move(titlePage));
    }

    // The contents: as many pages as its lines take, known before any
    // number is printed.
    const BookListing listing(text);
    const int contentsPages = m_options.contents ? listing.pageCount(songs.size()) : 0;
    int nextPage = int(front.size()) + contentsPages + 1;
    QList<int> firstPages;
    QList<bool> blankBefore;
    for (const ChordSheetLayout &sheet : std::as_const(sheets)) {
        const bool spread = m_options.twoPageSpread && sheet.pages.size() == 2;
        const bool blank =
            spread ? nextPage % 2 == 1 : m_options.startOnRightPage && nextPage % 2 == 0;
        blankBefore.append(blank);
        nextPage += blank ? 1 : 0;
        firstPages.append(nextPage);
        nextPage += int(sheet.pages.size());
    }

    if (contentsPages > 0) {
        QList<ListingEntry> entries;
        for (qsizetype i = 0; i < songs.size(); ++i)
            entries.append({shownTitle(songs[i].song), songs[i].song.artist, firstPages[i],
                            songDestination(i)});
        front.append(listing.pages(QStringLiteral("Contents"), contentsDestination, entries));
    }

    // Page numbers on every page after the first; a song's title over its
    // later pages. Both sit in the middle of their margin.
    const double furnitureHeight = text.lineHeight(furnitureSize);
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
    int pageNumber = 0;
    for (BookPage &page : front) {
        addNumber(page.page, ++pageNumber);
        pdf.addPage(page.page, text.fonts(), page.destinations, page.links);
    }
    for (qsizetype i = 0; i < songs.size(); ++i) {
        if (blankBefore[i]) {
            SheetPage blank;
            addNumber(blank, ++pageNumber);
            pdf.addPage(blank, text.fonts());
        }
        ChordSheetLayout &sheet = sheets[i];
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
            moveFonts(furniture.rows, text.fonts(), sheet.fonts);
            page.rows.append(std::move(furniture.rows));
            QList<CairoSheetPdf::Destination> destinations;
            if (p == 0)
                destinations.append({songDestination(i), 0});
            pdf.addPage(page, sheet.fonts, destinations);
        }
        book.songs.append({songs[i].source, firstPages[i]});
        if (progress)
            progress(Step::Writing, int(i + 1), int(songs.size()));
    }
    // The indexes, after the songs.
    QList<QPair<QString, QString>> indexes; // heading, destination
    const auto addIndex = [&](const QString &heading, const QString &destination,
                              const QList<ListingEntry> &entries) {
        if (entries.isEmpty())
            return;
        for (BookPage &page : listing.pages(heading, destination, entries)) {
            addNumber(page.page, ++pageNumber);
            pdf.addPage(page.page, text.fonts(), page.destinations, page.links);
        }
        indexes.append({heading, destination});
    };
    if (m_options.indexFirstLines) {
        QList<QPair<QString, ListingEntry>> lines;
        for (qsizetype i = 0; i < songs.size(); ++i) {
            const QString first = firstLyric(songs[i].song);
            if (!first.isEmpty())
                lines.append(
                    {bookSortKey(first),
                     {first, shownTitle(songs[i].song), firstPages[i], songDestination(i)}});
        }
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<ListingEntry> entries;
        for (const auto &line : std::as_const(lines))
            entries.append(line.second);
        addIndex(QStringLiteral("Index of First Lines"), QStringLiteral("index-first-lines"),
                 entries);
    }
    if (m_options.indexArtists) {
        // Each artist once, their songs by title under them.
        QMap<QString, QPair<QString, QList<qsizetype>>> artists;
        for (qsizetype i = 0; i < songs.size(); ++i) {
            const QString &artist = songs[i].song.artist;
            if (artist.trimmed().isEmpty())
                continue;
            auto &entry = artists[bookSortKey(artist)];
            if (entry.first.isEmpty())
                entry.first = artist.trimmed();
            entry.second.append(i);
        }
        QList<ListingEntry> entries;
        for (auto &[name, indices] : artists) {
            entries.append({name, {}, 0, {}, true});
            std::stable_sort(indices.begin(), indices.end(), [&](qsizetype a, qsizetype b) {
                return bookSortKey(shownTitle(songs[a].song)) <
                       bookSortKey(shownTitle(songs[b].song));
            });
            for (const qsizetype i : std::as_const(indices))
                entries.append({shownTitle(songs[i].song),
                                {},
                                firstPages[i],
                                songDestination(i),
                                false,
                                true});
        }
        addIndex(QStringLiteral("Index of Artists"), QStringLiteral("index-artists"), entries);
    }

    QList<CairoSheetPdf::OutlineEntry> outline;
    if (contentsPages > 0)
        outline.append({QStringLiteral("Contents"), contentsDestination, -1});
    if (!songs.isEmpty()) {
        outline.append({QStringLiteral("Songs"), songDestination(0), -1});
        const int parent = int(outline.size()) - 1;
        for (qsizetype i = 0; i < songs.size(); ++i)
            outline.append({shownTitle(songs[i].song), songDestination(i), parent});
    }
    for (const auto &[heading, destination] : std::as_const(indexes))
        outline.append({heading, destination, -1});
    pdf.setOutline(outline);
    book.pageCount = int(pdf.pageCount());
    book.pdf = pdf.finish();
    return book;
}

} // namespace plimsy
