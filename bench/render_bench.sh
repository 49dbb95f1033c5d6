#!/usr/bin/env bash
# Whole-process `plimsy-chord render`: median wall time over RUNS runs and
# peak resident memory, per benchmark song. Usage: bench/render_bench.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-21}
tool="$root/build/src/cli/plimsy-chord"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/build/bench/plimsy-sheet-bench" --write-songs "$work" >/dev/null

printf '%-14s %12s %10s %9s %6s\n' song median_ms peak_MB pdf_kB pages
for song in "$work"/*.plx; do
  name=$(basename "$song" .plx)
  times=()
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$tool" render "$song" -o "$work/out.pdf" >/dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  peak=$(/usr/bin/time -f '%M' "$tool" render "$song" -o "$work/out.pdf" 2>&1 >/dev/null | tail -1)
  pages=$("$tool" render "$song" -o "$work/out.pdf" | sed 's/pages: //')
  size=$(stat -c %s "$work/out.pdf")
  printf '%-14s %12.1f %10.1f %9.1f %6s\n' "$name" "$(echo "$median / 1000" | bc -l)" \
    "$(echo "$peak / 1024" | bc -l)" "$(echo "$size / 1000" | bc -l)" "$pages"
done
