#include "songbook_builder.h"

#include "book_text.h"
#include "sheet/cairo_sheet_pdf.h"
#include "sheet/chord_sheet_error.h"
#include "sheet/sheet_fit.h"
#include "sort_key.h"

#include <algorithm>

namespace plimsy {

namespace {

QString shownTitle(const Song &song)
{
    return song.title.isEmpty() ? QStringLiteral("(Untitled)") : song.title;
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

// A page the book makes itself, with what leads to and from it.
struct BookPage
{
    SheetPage page;
    QList<CairoSheetPdf::Destination> destinations;
    QList<CairoSheetPdf::Link> links;
};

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
    const double pitch = text.lineHeight(entrySize) + 5.0;
    const double headingHeight = text.lineHeight(headingSize) + 14.0;
    const int firstPageLines = std::max(1, int((height - headingHeight) / pitch));
    const int laterPageLines = std::max(1, int(height / pitch));
    int contentsPages = 0;
    if (m_options.contents && !songs.isEmpty()) {
        contentsPages = 1;
        for (qsizetype left = songs.size() - firstPageLines; left > 0; left -= laterPageLines)
            ++contentsPages;
    }
    int nextPage = int(front.size()) + contentsPages + 1;
    QList<int> firstPages;
    QList<bool> blankBefore;
    for (const ChordSheetLayout &sheet : std::as_const(sheets)) {
        const bool blank = m_options.startOnRightPage && nextPage % 2 == 0;
        blankBefore.append(blank);
        nextPage += blank ? 1 : 0;
        firstPages.append(nextPage);
        nextPage += int(sheet.pages.size());
    }

    if (contentsPages > 0) {
        BookPage page;
        double y = 0;
        page.destinations.append({contentsDestination, 0});
        page.page.rows.append(
            text.row(QStringLiteral("Contents"), headingSize, QPointF(margin, margin)));
        y = headingHeight;
        for (qsizetype i = 0; i < songs.size(); ++i) {
            if (y + pitch > height) {
                front.append(std::move(page));
                page = BookPage();
                y = 0;
            }
            const QString number = QString::number(firstPages[i]);
            const double numberWidth = text.width(number, entrySize);
            const double top = margin + y;
            // Title, artist, dot leaders, the page number at the right.
            const double room = width - numberWidth - 24.0;
            const QString title = text.elided(shownTitle(songs[i].song), entrySize, room * 0.7);
            double x = margin;
            page.page.rows.append(text.row(title, entrySize, QPointF(x, top)));
            x += text.width(title, entrySize);
            const QString &artistName = songs[i].song.artist;
            if (!artistName.isEmpty()) {
                const QString artist = text.elided(artistName, artistSize, margin + room - x - 8.0);
                const double lift = font.ascent() * (entrySize - artistSize);
                page.page.rows.append(text.row(artist, artistSize, QPointF(x + 8.0, top + lift)));
                x += 8.0 + text.width(artist, artistSize);
            }
            const double dotsFrom = x + 6.0;
            const double dotsTo = margin + width - numberWidth - 6.0;
            const double dotWidth = text.width(QStringLiteral(" ."), artistSize);
            if (dotsTo - dotsFrom > dotWidth) {
                const int dots = int((dotsTo - dotsFrom) / dotWidth);
                const QString leaders = QStringLiteral(" .").repeated(dots);
                const double lift = font.ascent() * (entrySize - artistSize);
                page.page.rows.append(
                    text.row(leaders, artistSize, QPointF(dotsTo - dots * dotWidth, top + lift)));
            }
            page.page.rows.append(
                text.row(number, entrySize, QPointF(margin + width - numberWidth, top)));
            page.links.append(
                {QRectF(margin, top, width, text.lineHeight(entrySize)), songDestination(i)});
            y += pitch;
        }
        front.append(std::move(page));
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
    QList<CairoSheetPdf::OutlineEntry> outline;
    if (contentsPages > 0)
        outline.append({QStringLiteral("Contents"), contentsDestination, -1});
    if (!songs.isEmpty()) {
        outline.append({QStringLiteral("Songs"), songDestination(0), -1});
        const int parent = int(outline.size()) - 1;
        for (qsizetype i = 0; i < songs.size(); ++i)
            outline.append({shownTitle(songs[i].song), songDestination(i), parent});
    }
    pdf.setOutline(outline);
    book.pageCount = int(pdf.pageCount());
    book.pdf = pdf.finish();
    return book;
}

} // namespace plimsy
