// Figures for the chord sheet build that the preview runs after every
// debounced edit: the layout alone, and layout plus PDF bytes.
//   plimsy-sheet-bench                      run the benchmarks
//   plimsy-sheet-bench --write-songs DIR    write the songs as .plx files
//                                           (for bench/render_bench.sh)
#include "bench_songs.h"
#include "format/song_file.h"
#include "sheet/cairo_sheet_pdf.h"
#include "sheet/chord_sheet_layout_builder.h"
#include "sheet/chord_sheet_pdf.h"
#include "sheet/sheet_fit.h"
#include "sheet/sheet_part.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <QDir>
#include <QGuiApplication>

using namespace plimsy;

namespace {

void layoutOnly(benchmark::State &state, const Song &song)
{
    const auto font = SheetFont::load();
    const PdfLayoutSettings settings = PdfLayoutSettings::fromSong(song);
    qsizetype pages = 0;
    for (auto _ : state) {
        const ChordSheetLayout layout = ChordSheetLayoutBuilder(*font, settings).build(song);
        pages = layout.pages.size();
        benchmark::DoNotOptimize(layout.pages.data());
    }
    state.counters["pages"] = double(pages);
}

void pdfBytes(benchmark::State &state, const Song &song)
{
    const PdfLayoutSettings settings = PdfLayoutSettings::fromSong(song);
    ChordSheetPdf pdf;
    for (auto _ : state) {
        pdf = buildChordSheetPdfBytes(song, settings);
        benchmark::DoNotOptimize(pdf.bytes.constData());
    }
    state.counters["pages"] = pdf.pageCount;
    state.counters["pdf_kB"] = double(pdf.bytes.size()) / 1000.0;
}

// The same sheet written through cairo (as a songbook writes its songs):
// the design's measure against Qt's writer above.
void cairoPdfBytes(benchmark::State &state, const Song &song)
{
    const auto font = SheetFont::load();
    const ChordSheetLayout layout = layOutSheet(song, *font, PdfLayoutSettings::fromSong(song));
    QByteArray bytes;
    for (auto _ : state) {
        // The layout as the Qt case makes it each time, for a like measure.
        const ChordSheetLayout sheet =
            layOutSheet(song, *font, PdfLayoutSettings::fromSong(song));
        CairoSheetPdf pdf(*font);
        for (const SheetPage &page : sheet.pages)
            pdf.addPage(page, sheet.fonts);
        bytes = pdf.finish();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["pages"] = double(layout.pages.size());
    state.counters["pdf_kB"] = double(bytes.size()) / 1000.0;
}

// One line of N characters with a chord on each: the layout must grow
// linearly with N (it once cost rows x chords x row length). The chords
// spread the lyric to about 18 characters a row at 14 pt.
void pathologicalLine(benchmark::State &state)
{
    const auto font = SheetFont::load();
    const qsizetype length = qsizetype(state.range(0));
    QList<Chord> chords;
    for (qsizetype i = 0; i < length; ++i)
        chords.append(Chord{QStringLiteral("C#m7"), i});
    Song song;
    song.lines.append(LyricLine(QString(length, u'a'), chords));
    const PdfLayoutSettings settings{14, 0, 24, false};
    for (auto _ : state) {
        const ChordSheetLayout layout = ChordSheetLayoutBuilder(*font, settings).build(song);
        benchmark::DoNotOptimize(layout.pages.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(pathologicalLine)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A song of N rows in five-line paragraphs, two columns at 5 pt: the flow
// (paragraphs kept together, columns over pages) must grow linearly.
void songRows(benchmark::State &state)
{
    const auto font = SheetFont::load();
    Song song;
    for (qsizetype i = 0; i < state.range(0); ++i) {
        song.lines.append(LyricLine(QStringLiteral("row %1 of the song").arg(i)));
        if (i % 5 == 4)
            song.lines.append(LyricLine());
    }
    const PdfLayoutSettings settings{5, 0, 24, true};
    qsizetype pages = 0;
    for (auto _ : state) {
        const ChordSheetLayout layout = ChordSheetLayoutBuilder(*font, settings).build(song);
        pages = layout.pages.size();
        benchmark::DoNotOptimize(layout.pages.data());
    }
    state.counters["pages"] = double(pages);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(songRows)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Fitting the long song to one, two and three pages: how many layouts it
// took, and the time.
void fitPages(benchmark::State &state)
{
    const auto font = SheetFont::load();
    const Song song = bench::sheetBenchSongs().at(1).song;
    PdfLayoutSettings settings = PdfLayoutSettings::fromSong(song);
    settings.fontSize = 14;
    settings.lineSpacing = 10;
    settings.fitPages = int(state.range(0));
    int layouts = 0;
    double size = 0;
    for (auto _ : state) {
        const ChordSheetLayout layout = layOutSheet(song, *font, settings, &layouts);
        size = layout.lyricsFontSize;
        benchmark::DoNotOptimize(layout.pages.data());
    }
    state.counters["layouts"] = layouts;
    state.counters["size_pt"] = size;
}
BENCHMARK(fitPages)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Twenty distinct chords over two pages' worth of lines, the PDF built
// without (0) a guitar diagram of each, with them on top (1) or in a column
// at the right (2).
void pdfWithDiagrams(benchmark::State &state)
{
    static const char *chords[] = {"C",  "G",  "D",   "A",  "E",     "Am",   "Em",
                                   "Dm", "F",  "Bm",  "E7", "A7",    "D7",   "G7",
                                   "C7", "B7", "F#m", "Bb", "Cmaj7", "Asus4"};
    Song song = bench::generatedSong(60, 4);
    for (qsizetype l = 0; l < song.lines.size(); ++l) {
        for (qsizetype c = 0; c < song.lines[l].chords.size(); ++c)
            song.lines[l].chords[c].symbol = QString::fromLatin1(chords[(l * 4 + c) % 20]);
    }
    PdfLayoutSettings settings = PdfLayoutSettings::fromSong(song);
    if (state.range(0) >= 1)
        settings.diagramInstrument = QStringLiteral("guitar");
    if (state.range(0) == 2)
        settings.diagramPlacement = DiagramPlacement::Right;
    QByteArray pdf;
    for (auto _ : state) {
        pdf = buildChordSheetPdfBytes(song, settings).bytes;
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_kB"] = double(pdf.size()) / 1000.0;
}
BENCHMARK(pdfWithDiagrams)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One player's part of the long song, from the song as the editor holds it
// to the PDF's bytes: the part's copy and changes, layout and writing.
void partPdf(benchmark::State &state, const Song &song, QString part, SheetTypeface face)
{
    const SheetPart chosen = *SheetPart::named(part);
    QByteArray pdf;
    for (auto _ : state) {
        Song played = song;
        PdfLayoutSettings settings = PdfLayoutSettings::fromSong(song);
        settings.typeface = face;
        applySheetPart(chosen, played, settings);
        pdf = buildChordSheetPdfBytes(played, settings).bytes;
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_kB"] = double(pdf.size()) / 1000.0;
}

int writeSongs(const char *directory)
{
    QDir().mkpath(QString::fromLocal8Bit(directory));
    for (const bench::BenchSong &entry : bench::sheetBenchSongs()) {
        const QString path = QDir(QString::fromLocal8Bit(directory))
                                 .filePath(QString::fromLatin1(entry.name) + ".plx");
        const QString error = saveSongFile(path, entry.song);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-songs") == 0)
        return writeSongs(argv[2]);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SheetFont::load(); // the one-off font read is not part of a build

    static const QList<bench::BenchSong> songs = bench::sheetBenchSongs();
    for (const bench::BenchSong &entry : songs) {
        benchmark::RegisterBenchmark((std::string("layout/") + entry.name).c_str(), layoutOnly,
                                     entry.song)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("pdfBytes/") + entry.name).c_str(), pdfBytes,
                                     entry.song)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("cairoPdfBytes/") + entry.name).c_str(),
                                     cairoPdfBytes, entry.song)
            ->Unit(benchmark::kMillisecond);
    }
    for (const bench::BenchSong &entry : songs) {
        if (std::strcmp(entry.name, "long") != 0)
            continue;
        Song keyed = entry.song;
        keyed.key = MusicalKey::fromName(u"C");
        for (const char *part : {"full", "lyrics", "chords", "bb"}) {
            for (const SheetTypeface face : {SheetTypeface::Mono, SheetTypeface::Sans}) {
                const std::string name = std::string("part/long/") + part + "/" +
                                         sheetTypefaceName(face).toStdString();
                benchmark::RegisterBenchmark(name.c_str(), partPdf, keyed,
                                             QString::fromLatin1(part), face)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
