#!/usr/bin/env bash
# Whole-process `plimsy-chord import` of a 500-line ChordPro file with 2,000
# chords against `plimsy-chord check` of the same song, interleaved, medians
# of RUNS runs; the import once to standard output and once with -o. Usage: bench/import_bench.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-21}
tool="$root/build/src/cli/plimsy-chord"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/song.plx" <<'PY'
import json, sys
chords = ["C", "G", "Am", "F", "Dm7", "E7", "Fmaj7", "G/B"]
lines = []
for n in range(500):
    text = f"line {n + 1} of the song with words to sing along"
    lines.append({"lyrics": text, "isColumnBreak": False,
                  "chords": [{"symbol": chords[(n + k) % 8], "charIndex": k * 12} for k in range(4)]})
json.dump({"title": "Five Hundred", "lines": lines}, open(sys.argv[1], "w"))
PY
"$tool" export "$work/song.plx" --to chordpro -o "$work/song.cho"
python3 - "$tool" "$work" "$runs" <<'PY'
import statistics, subprocess, sys, time
tool, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
def once(args):
    t0 = time.perf_counter()
    subprocess.run([tool] + args, check=True, stdout=subprocess.DEVNULL)
    return (time.perf_counter() - t0) * 1000
# To standard output, and with -o (an atomic write: the file is synced).
imp = ["import", work + "/song.cho"]
out = ["import", work + "/song.cho", "-o", work + "/out.plx"]
chk = ["check", work + "/song.plx"]
once(imp); once(out); once(chk)
a, o, b = [], [], []
for _ in range(runs):
    a.append(once(imp)); o.append(once(out)); b.append(once(chk))
ma, mo, mb = statistics.median(a), statistics.median(o), statistics.median(b)
print("import %.2f ms (with -o %.2f ms), check %.2f ms, ratio %.2f (with -o %.2f)"
      % (ma, mo, mb, ma / mb, mo / mb))
PY
