#!/usr/bin/env bash
# Huge valid songs: a 1 MB lyric line, a 1 MB line of one word (and of
# 256 kB: no break opportunity anywhere), 100,000 chords on a 100,000-character
# line, a 100 kB line. For each, `plimsy-chord render` (time, peak memory)
# against opening it in the window offscreen (plimsy-huge-song-open: lines
# painted, preview shown, peak memory).
# Usage: bench/huge_song_bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool="$root/build/src/cli/plimsy-chord"
open="$root/build/bench/plimsy-huge-song-open"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
words = "the quick brown fox jumps over the lazy dog "
def line(n):
    return (words * (n // len(words) + 1))[:n].strip()
mb = line(1_000_000)
json.dump({"title": "Megaline", "lines": [{"lyrics": mb, "isColumnBreak": False,
          "chords": [{"symbol": "C", "charIndex": i} for i in range(0, len(mb), 997)]}]},
          open(work + "/1mb-line.plx", "w"))
json.dump({"title": "Chords", "lines": [{"lyrics": "a" * 100_000, "isColumnBreak": False,
          "chords": [{"symbol": ["C", "G", "Am", "F"][i % 4], "charIndex": i}
                     for i in range(100_000)]}]}, open(work + "/100k-chords.plx", "w"))
for name, size in (("1mb-word", 1_000_000), ("256kb-word", 256_000)):
    json.dump({"title": "One word", "lines": [{"lyrics": "x" * size, "chords": [],
              "isColumnBreak": False}]}, open(work + "/" + name + ".plx", "w"))
json.dump({"title": "Hundred K", "lines": [{"lyrics": line(100_000), "chords": [],
          "isColumnBreak": False}]}, open(work + "/100kb-line.plx", "w"))
PY
export QT_QPA_PLATFORM=offscreen
for song in 1mb-line 1mb-word 256kb-word 100k-chords 100kb-line; do
  rendered=$( { /usr/bin/time -f "%e s, %M KB" "$tool" render "$work/$song.plx" -o "$work/$song.pdf" >/dev/null; } 2>&1 | tail -1)
  opened=$("$open" "$work/$song.plx" 2>/dev/null | tail -1)
  echo "$song: render $rendered; app $opened"
done
