#!/usr/bin/env bash
# A songbook of 133 ChordPro songs (the real ones in the shared bench, the
# rest shaped like a songbook's by make_songbook.py) in one process, against
# chordii | ps2pdf song by song on the same files; then books of 10, 100 and
# 1,000 songs to show the cost grows linearly. Prints seconds, pages, time
# per song and the book's peak memory.
# Usage: bench/book_bench.sh PATH/TO/plimsy-chord [REAL_SONGS_DIR]
# Needs the Debian packages chordii, ghostscript, time and poppler-utils.
set -euo pipefail
tool=$1
real=${2:-"$(cd "$(dirname "$0")/../.." && pwd)/shared/bench/real"}
here=$(cd "$(dirname "$0")" && pwd)
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$t/133" "$t/gen"
cp "$real"/*.cho "$t/133/" 2>/dev/null || true
have=$(ls "$t/133" | wc -l)
python3 "$here/make_songbook.py" "$t/gen" 1000 7 >/dev/null
generated=("$t/gen"/*.cho)
cp "${generated[@]:0:$((133 - have))}" "$t/133/"
now() { date +%s.%N; }

start=$(now)
for f in "$t/133"/*.cho; do
  chordii "$f" 2>/dev/null | ps2pdf - "$t/c.pdf" 2>/dev/null || true
done
chordii_s=$(echo "$(now) - $start" | bc)

/usr/bin/time -f "%M" -o "$t/rss" "$tool" book "$t/133"/*.cho -o "$t/book.pdf" \
  --title "Bench" >"$t/out" 2>/dev/null || true
start=$(now)
"$tool" book "$t/133"/*.cho -o "$t/book.pdf" --title "Bench" >"$t/out" 2>/dev/null || true
book_s=$(echo "$(now) - $start" | bc)
pages=$(sed -n 's/^pages: //p' "$t/out")
printf '133 songs: chordii | ps2pdf song by song %.2f s; book %.3f s (%.1f ms a song), %s pages, peak %d MB; ratio %.3f\n' \
  "$chordii_s" "$book_s" "$(echo "$book_s * 1000 / 133" | bc -l)" "$pages" \
  "$(( $(cat "$t/rss") / 1024 ))" "$(echo "$book_s / $chordii_s" | bc -l)"

for n in 10 100 1000; do
  start=$(now)
  "$tool" book "${generated[@]:0:$n}" -o "$t/b$n.pdf" >"$t/out" 2>/dev/null || true
  s=$(echo "$(now) - $start" | bc)
  printf '%5d songs: %.3f s (%.2f ms a song), %s pages\n' "$n" "$s" \
    "$(echo "$s * 1000 / $n" | bc -l)" "$(sed -n 's/^pages: //p' "$t/out")"
done
