#!/usr/bin/env bash
# Fuzzes with libFuzzer for SECONDS (default 600): the song reader, or with
# TARGET "lyrics" the lyrics text import, or with "interchange" the ChordPro
# and chord chart readers and writers.
# Usage: scripts/fuzz.sh [SECONDS] [song|lyrics|interchange]
# Crashes land in build-fuzz/findings-TARGET/; copy them to
# tests/data/fuzz-findings/ once fixed so the test suite keeps them. Needs
# clang-14 and libclang-rt-14-dev.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
target=${2:-song}
"$root/scripts/ensure-packages.sh"
for package in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    { apt-get update -q && apt-get install -y -q "$package"; }
done
out="$root/build-fuzz"
if [[ ! -f "$out/build.ninja" ]]; then
  CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLIMSY_BUILD_FUZZ=ON -DPLIMSY_BUILD_TESTS=OFF -DPLIMSY_BUILD_BENCH=OFF
fi
if [[ $target == lyrics ]]; then
  cmake --build "$out" --target lyrics-import-fuzzer
  mkdir -p "$out/corpus-lyrics" "$out/findings-lyrics"
  printf 'One \r\n\r\n  Two\n\xef\xbb\xbfthree\rfour\xe3\x81' > "$out/corpus-lyrics/seed.txt"
  cd "$out/findings-lyrics"
  "$out/fuzz/lyrics-import-fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    "$out/corpus-lyrics"
  exit
fi
if [[ $target == interchange ]]; then
  cmake --build "$out" --target interchange-fuzzer
  mkdir -p "$out/corpus-interchange" "$out/findings-interchange"
  printf '\x00{title: Hymn}\n{soc}\n[G]Amazing [D/F#]grace[C]\n[C][G]\n{c: softly}\n{colb}\n\\[x\\]' \
    > "$out/corpus-interchange/chordpro.cho"
  printf '\x00{new_song}\n{artist: A}\n{capo: 2}\n{start_of_verse: Verse 1}\n[G]la [*riff]la\n{end_of_verse}\n{ci: soft}\n{start_of_tab}\ne|--0--|\n{end_of_tab}\n{np}\n{chorus}\n' \
    > "$out/corpus-interchange/shape.cho"
  printf '\x01Song - Band\nCapo 2\n\n[Chorus]\n| G   |C  ||: D :|\nla la\n' \
    > "$out/corpus-interchange/bars.txt"
  printf '\x01[Verse 1]\nC      G\tAm\nHello there\nN.C. x2\n\xe3\x81\x82\xe3\x81\x84\nIntro: C G\n' \
    > "$out/corpus-interchange/chart.txt"
  cd "$out/findings-interchange"
  "$out/fuzz/interchange-fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -dict="$root/fuzz/interchange.dict" "$out/corpus-interchange"
  exit
fi
cmake --build "$out" --target song-reader-fuzzer
mkdir -p "$out/corpus" "$out/findings-song"
cp -n "$root"/tests/data/fuzz-seeds/* "$out/corpus/" 2>/dev/null || true
cd "$out/findings-song"
"$out/fuzz/song-reader-fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -dict="$root/fuzz/song.dict" "$out/corpus"
