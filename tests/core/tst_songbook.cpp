/*
 * Checks how a songbook is filed, listed, counted and made. Sort keys are compared in pairs, the
 * listing's pages are inspected through their links, and the builder's dry count is held against
 * the book it really builds from the same songs. The shelf mixes songs that fit with one that does
 * not, so a full run also passes through the reporting of a problem. The last test cancels through
 * a shared atomic flag, first before the run starts and then from inside the progress callback.
 */
#include "book/book_listing.h"
#include "book/songbook_builder.h"
#include "book/sort_key.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace plimsy;

namespace {

Song songOf(const QString &title, const QString &artist, int lines, bool pageEachLine = false)
{
    Song song;
    song.title = title;
    song.artist = artist;
    for (int i = 0; i < lines; ++i) {
        LyricLine line(QStringLiteral("%1, line %2").arg(title).arg(i + 1),
                       {Chord{QStringLiteral("G"), 0}});
        // With pageEachLine each line but the first opens a new page, so the number of lines sets
        // the number of pages.
        line.pageBreak = pageEachLine && i > 0;
        song.lines.append(std::move(line));
    }
    return song;
}

// Songs of one to three pages, one of them too long for any book.
QList<SongbookSong> shelf()
{
    QList<SongbookSong> songs;
    for (int i = 0; i < 12; ++i) {
        // Lengths run 1, 2, 3 and start again, so the running total of pages is sometimes odd and
        // sometimes even: 1, 3, 6, 7, 9, 12.
        const int pages = 1 + i % 3;
        songs.append({QStringLiteral("song%1.plx").arg(i),
                      songOf(QStringLiteral("Song %1").arg(QChar(u'A' + i)),
                             QStringLiteral("Artist %1").arg(i % 4), pages, true)});
    }
    songs.append({QStringLiteral("huge.plx"), songOf(QStringLiteral("Huge"), {}, 1100, true)});
    return songs;
}

} // namespace

class TestSongbook : public QObject
{
    Q_OBJECT

private slots:
    // How titles and names are filed.
    void sortKeys_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("case") << "amazing grace"
                              << "Banks of Ohio";
        QTest::newRow("article") << "Banks of Ohio"
                                 << "The Cuckoo";
        QTest::newRow("article in the middle") << "Cuckoo"
                                               << "Danny, the Boy";
        // Compares apple with bird. With the articles left on, "A Bird" would come first, as a
        // space sorts below n.
        QTest::newRow("A and An") << "An Apple"
                                  << "A Bird";
        // Élan is filed as if written Elan, and its a comes before the second e of Eleanor; by
        // code point É would follow every plain letter.
        QTest::newRow("accents") << "Élan"
                                 << "Eleanor";
        // Digits are compared as a number: 9 comes before 23, though the character 2 sorts below
        // 9.
        QTest::newRow("numbers") << "Psalm 9"
                                 << "Psalm 23";
        QTest::newRow("numbers among words") << "Hymn 2, verse 10"
                                             << "Hymn 10, verse 2";
        // A title made of nothing but an article keeps it. Dropping it would leave two empty,
        // equal keys, and the strict comparison would fail.
        QTest::newRow("the word alone") << "A"
                                        << "The";
    }
    void sortKeys()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QVERIFY2(bookSortKey(before) < bookSortKey(after),
                 qPrintable(bookSortKey(before) + QStringLiteral(" / ") + bookSortKey(after)));
    }

    // Long listings take two columns; the count of pages known before the
    // numbers is the count the listing makes.
    void listingColumns_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("columns");
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("a page's column") << 20 << 1;
        QTest::newRow("two columns") << 60 << 2;
        QTest::newRow("pages of two columns") << 200 << 2;
        QTest::newRow("a thousand") << 1000 << 2;
    }
    void listingColumns()
    {
        QFETCH(int, lines);
        QFETCH(int, columns);
        const auto font = SheetFont::load();
        BookText text(*font);
        const BookListing listing(text);
        QList<ListingEntry> entries;
        for (int i = 0; i < lines; ++i)
            entries.append({QStringLiteral("A title of some length %1").arg(i),
                            QStringLiteral("An Artist"), i + 3, QStringLiteral("song-%1").arg(i)});
        const QList<BookPage> pages =
            listing.pages(QStringLiteral("Contents"), QStringLiteral("contents"), entries);
        QCOMPARE(int(pages.size()), listing.pageCount(entries));
        // Columns are counted by the distinct left edges of the links, rounded so that tiny
        // differences in position do not pass for another column.
        QSet<int> lefts;
        int links = 0;
        for (const BookPage &page : pages) {
            for (const CairoSheetPdf::Link &link : page.links) {
                lefts.insert(qRound(link.rect.left()));
                // Within the page's margins, and the columns apart.
                QVERIFY(link.rect.left() >= BookListing::margin - 0.01);
                QVERIFY(link.rect.right() <=
                        ChordSheetLayout::pageSize().width() - BookListing::margin + 0.01);
                ++links;
            }
        }
        // One link per entry: none is lost at a page turn and none is drawn twice.
        QCOMPARE(links, lines);
        QCOMPARE(int(lefts.size()), columns);
        // The last page's columns end level.
        QHash<int, int> perColumn;
        for (const CairoSheetPdf::Link &link : pages.constLast().links)
            ++perColumn[qRound(link.rect.left())];
        // If the last page has a second column, the two may differ by one entry, as an odd number
        // must; with a single column there is nothing to compare.
        if (perColumn.size() == 2)
            QVERIFY(std::abs(perColumn.begin().value() - std::next(perColumn.begin()).value()) <=
                    1);
    }

    // The page count offered before making is the made book's, for every
    // arrangement of the book; where each song starts, and the problems,
    // too.
    void countIsTheBook_data()
    {
        QTest::addColumn<bool>("title");
        QTest::addColumn<bool>("contents");
        QTest::addColumn<bool>("rightPage");
        QTest::addColumn<bool>("spread");
        QTest::addColumn<bool>("indexes");
        QTest::newRow("plain") << false << true << false << false << false;
        QTest::newRow("no contents") << false << false << false << false << false;
        QTest::newRow("title, right pages") << true << true << true << false << false;
        QTest::newRow("spreads and indexes") << true << true << false << true << true;
    }
    void countIsTheBook()
    {
        QFETCH(bool, title);
        QFETCH(bool, contents);
        QFETCH(bool, rightPage);
        QFETCH(bool, spread);
        QFETCH(bool, indexes);
        SongbookOptions options;
        options.title = title ? QStringLiteral("Campfire") : QString();
        options.contents = contents;
        options.startOnRightPage = rightPage;
        options.twoPageSpread = spread;
        options.indexFirstLines = options.indexArtists = indexes;
        const SongbookBuilder builder(SheetFont::load(), options);
        // Both calls get equal shelves made afresh. Only build yields PDF bytes; count has to
        // reach the same numbers without them.
        const Songbook counted = builder.count(shelf());
        const Songbook made = builder.build(shelf());
        QVERIFY(counted.pdf.isEmpty());
        QVERIFY(!made.pdf.isEmpty());
        QCOMPARE(counted.pageCount, made.pageCount);
        QCOMPARE(counted.songs, made.songs);
        QCOMPARE(counted.problems, made.problems);
        // The twelve short songs are in. The one of 1100 pages is left out and named as the first
        // problem, by its file name.
        QCOMPARE(int(made.songs.size()), 12);
        QCOMPARE(made.problems.value(0).first, QStringLiteral("huge.plx"));
    }

    // Cancelling stops the making, before the songs are laid out or while
    // they are written.
    void cancel()
    {
        const SongbookBuilder builder(SheetFont::load(), SongbookOptions());
        std::atomic_bool cancelled = true;
        // The flag is already up, so the run ends with no pages counted. The empty braces show
        // that a progress function may be left out.
        Songbook book = builder.count(shelf(), {}, &cancelled);
        QVERIFY(book.cancelled);
        QCOMPARE(book.pageCount, 0);

        cancelled = false;
        int written = 0;
        book = builder.build(
            shelf(),
            [&](SongbookBuilder::Step step, int, int) {
                // The flag goes up inside the third Writing step. A count still at 3 afterwards
                // shows that the builder looks at the flag before the next such step, and the part
                // already written is not handed out.
                if (step == SongbookBuilder::Step::Writing && ++written == 3)
                    cancelled = true;
            },
            &cancelled);
        QVERIFY(book.cancelled);
        QVERIFY(book.pdf.isEmpty());
        QCOMPARE(written, 3);
    }
};

QTEST_MAIN(TestSongbook)
#include "tst_songbook.moc"
