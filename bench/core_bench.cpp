// Figures for the core's hot paths: the song JSON text is written on every
// edit (undo snapshot, autosave) and read on every undo, so it must stay far
// below a display frame (16.7 ms) even for a 500-line song.
#include "bench_songs.h"
#include "format/song_json_text.h"
#include "interchange/song_import.h"
#include "text/lyric_width_formatter.h"
#include "theory/fingering_finder.h"
#include "theory/music_theory.h"

#include <benchmark/benchmark.h>

using namespace plimsy;

namespace {

const Song &largeSong()
{
    static const Song song = bench::generatedSong(500, 4); // 2,000 chords
    return song;
}

void encodeLargeSong(benchmark::State &state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray text = songToJsonText(largeSong());
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(encodeLargeSong)->Unit(benchmark::kMicrosecond);

void decodeLargeSong(benchmark::State &state)
{
    const QByteArray text = songToJsonText(largeSong());
    for (auto _ : state) {
        Song song = songFromJsonText(text);
        benchmark::DoNotOptimize(song.lines.data());
    }
}
BENCHMARK(decodeLargeSong)->Unit(benchmark::kMicrosecond);

void transposeLargeSong(benchmark::State &state)
{
    Song song = largeSong();
    for (auto _ : state) {
        transposeSong(song, 1);
        benchmark::DoNotOptimize(song.lines.data());
    }
}
BENCHMARK(transposeLargeSong)->Unit(benchmark::kMicrosecond);

void textUnitsOf70UnitLine(benchmark::State &state)
{
    // 0: Latin only (the fast path); 1: kana and Latin mixed (ICU segmentation).
    const QString text =
        state.range(0) == 0
            ? QString(70, u'a')
            : QStringLiteral("さくらさくら やよいの空は 見わたすかぎり かすみか雲か abcdefghijk");
    for (auto _ : state)
        benchmark::DoNotOptimize(LyricWidthFormatter::textUnits(text));
    state.counters["units"] = LyricWidthFormatter::textUnits(text);
}
BENCHMARK(textUnitsOf70UnitLine)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace

// A 500-line ChordPro file with 2,000 inline chords, from bytes to a song.
void importChordPro(benchmark::State &state)
{
    const QByteArray text = exportSong(largeSong(), ImportFormat::ChordPro);
    for (auto _ : state) {
        SongImport import = importSong(text, QStringLiteral("large.cho"));
        benchmark::DoNotOptimize(import.song->lines.data());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(importChordPro)->Unit(benchmark::kMillisecond);

// The same file with its shape: sections, comments and chorus recalls.
void importChordProWithSections(benchmark::State &state)
{
    const QByteArray text = exportSong(bench::withSections(largeSong()), ImportFormat::ChordPro);
    for (auto _ : state) {
        SongImport import = importSong(text, QStringLiteral("large.cho"));
        benchmark::DoNotOptimize(import.song->lines.data());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(importChordProWithSections)->Unit(benchmark::kMillisecond);

// The same song as a chord chart (chord lines over lyric lines).
void importChordChart(benchmark::State &state)
{
    const QByteArray text = exportSong(largeSong(), ImportFormat::ChordChart);
    for (auto _ : state) {
        SongImport import = importSong(text, QStringLiteral("large.txt"));
        benchmark::DoNotOptimize(import.song->lines.data());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(importChordChart)->Unit(benchmark::kMillisecond);

// A ChordPro line of 400,000 "[" that never close (target: 0.2 s).
void importUnclosedBrackets(benchmark::State &state)
{
    const QByteArray text = "{title: x}\n" + QByteArray(400000, '[') + "\n";
    for (auto _ : state) {
        SongImport import = importSong(text, QStringLiteral("brackets.cho"));
        benchmark::DoNotOptimize(import.song->lines.data());
    }
}
BENCHMARK(importUnclosedBrackets)->Unit(benchmark::kMillisecond);

// Every fingering of every root with each of the palette's chord types, on
// all four instruments: what a diagram view of any song can ask for.
void allPaletteFingerings(benchmark::State &state)
{
    static const char *roots[] = {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    static const char *types[] = {"",     "m",     "7",    "m7",  "M7",   "mM7",
                                  "dim",  "dim7",  "m7-5", "aug", "sus4", "7sus4",
                                  "add9", "madd9", "6",    "m6",  "9",    "m9"};
    qsizetype found = 0;
    for (auto _ : state) {
        found = 0;
        for (const Instrument &instrument : Instrument::all()) {
            for (const char *root : roots) {
                for (const char *type : types)
                    found += FingeringFinder::find(QString::fromLatin1(root) + QLatin1String(type),
                                                   instrument)
                                 .size();
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["fingerings"] = double(found);
}
BENCHMARK(allPaletteFingerings)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
