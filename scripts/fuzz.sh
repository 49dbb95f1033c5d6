#!/usr/bin/env bash
# Fuzzes the song reader with libFuzzer for SECONDS (default 600). Crashes
# land in build-fuzz/findings/; copy them to tests/data/fuzz-findings/ once
# fixed so the test suite keeps them. Needs clang-14 and libclang-rt-14-dev.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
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
cmake --build "$out" --target song-reader-fuzzer
mkdir -p "$out/corpus" "$out/findings"
cp -n "$root"/tests/data/fuzz-seeds/* "$out/corpus/" 2>/dev/null || true
cd "$out/findings"
"$out/fuzz/song-reader-fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -dict="$root/fuzz/song.dict" "$out/corpus"
