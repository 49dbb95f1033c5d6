// Figures for the song library: 10,000 song files (40 lines each) indexed
// from nothing and brought up to date, and a search box's keystrokes
// answered over them.
#include "bench_songs.h"
#include "format/song_file.h"
#include "library/library_index.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace plimsy;

namespace {

// Both the number of files main writes and the count the indexing benchmarks check against, so
// that a run which skipped work is reported as an error.
constexpr int songCount = 10000;
// Points to main's directory, which outlives the benchmarks; must be set before songsFolder() is
// called.
QTemporaryDir *work = nullptr;

QString songsFolder()
{
    return work->filePath(QStringLiteral("songs"));
}

void indexFromNothing(benchmark::State &state)
{
    int round = 0;
    for (auto _ : state) {
        // A new database file for each iteration, so no earlier round's entries are found.
        const QString file = work->filePath(QStringLiteral("index-%1.sqlite").arg(round++));
        LibraryIndex index(file);
        const LibraryUpdate update = index.addFolders({songsFolder()});
        if (update.added != songCount)
            state.SkipWithError("not every song indexed");
    }
}
BENCHMARK(indexFromNothing)->Unit(benchmark::kMillisecond)->Iterations(3);

void updateUnchanged(benchmark::State &state)
{
    LibraryIndex index(work->filePath(QStringLiteral("kept.sqlite")));
    // Outside the timed loop. It also fills kept.sqlite for the search and open benchmarks below,
    // which add no folders themselves and so rely on this one running first.
    index.addFolders({songsFolder()});
    for (auto _ : state) {
        if (index.update().unchanged != songCount)
            state.SkipWithError("songs read again");
    }
}
BENCHMARK(updateUnchanged)->Unit(benchmark::kMillisecond);

// What a search box asks as "golden whisp" is typed, a letter at a time.
void searchKeystroke(benchmark::State &state)
{
    LibraryIndex index(work->filePath(QStringLiteral("kept.sqlite")));
    const QString typed = QStringLiteral("golden whisp");
    int at = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.search(typed.left(at)).size());
        // Cycles through prefix lengths 1 to 12 and back to 1, so the figure is an average over
        // short and long queries.
        at = at % typed.size() + 1;
    }
}
BENCHMARK(searchKeystroke)->Unit(benchmark::kMillisecond);

void searchTag(benchmark::State &state)
{
    LibraryIndex index(work->filePath(QStringLiteral("kept.sqlite")));
    // main gives both the key and the tag to songs whose number divides by 30, which is 334 of the
    // 10,000.
    for (auto _ : state)
        benchmark::DoNotOptimize(index.search(QStringLiteral("key:G tag:christmas")).size());
}
BENCHMARK(searchTag)->Unit(benchmark::kMillisecond);

void openIndex(benchmark::State &state)
{
    for (auto _ : state) {
        // Constructed inside the loop, so opening and closing the index are timed along with the
        // query.
        LibraryIndex index(work->filePath(QStringLiteral("kept.sqlite")));
        benchmark::DoNotOptimize(index.search(QString(), 200).size());
    }
}
BENCHMARK(openIndex)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    work = &dir;
    QDir().mkpath(songsFolder());
    for (int i = 0; i < songCount; ++i) {
        // The song number as variant gives each file its own text, so the index cannot gain from
        // repeated lines.
        Song song = bench::generatedSong(40, 2, false, i);
        song.title = QStringLiteral("Song %1").arg(i);
        if (i % 10 == 0)
            song.tags = {QStringLiteral("christmas")};
        if (i % 3 == 0)
            song.key = MusicalKey::fromName(u"G");
        saveSongFile(QDir(songsFolder()).filePath(QStringLiteral("song-%1.plx").arg(i)), song);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
