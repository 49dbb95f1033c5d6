#!/usr/bin/env bash
# A book of 1,000 and of 5,000 songs of 40 lines each (chords on every
# line, a title and an artist): CPU seconds and peak memory of each, and
# their ratio. Targets: 5,000 songs within 5 times the CPU of 1,000 and
# within 300 MB.
# Usage: bench/book_scale.sh PATH/TO/plimsy-chord
set -euo pipefail
tool=$1
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
python3 - "$t" <<'PY'
import json, random, sys
rng = random.Random(7)
words = "the road river night light day heart rain sun morning evening home again".split()
chords = ["G", "C", "D", "Em", "Am", "F", "Bm", "E7"]
for n in range(5000):
    lines = []
    for i in range(40):
        text = " ".join(rng.choice(words) for _ in range(rng.randint(4, 9)))
        lines.append({"lyrics": text, "isColumnBreak": False,
                      "chords": [{"symbol": rng.choice(chords), "charIndex": c}
                                 for c in sorted(rng.sample(range(len(text)), 2))]})
    json.dump({"title": "Song %04d" % n, "artist": "Band %d" % (n % 97), "lines": lines},
              open("%s/%04d.plx" % (sys.argv[1], n), "w"))
PY
declare -A cpu
for n in 1000 5000; do
  files=()
  for ((i = 0; i < n; i++)); do files+=("$t/$(printf %04d $i).plx"); done
  /usr/bin/time -f "%U %S %M %e" -o "$t/time" "$tool" book "${files[@]}" -o "$t/book.pdf" \
    --title Bench --index first-lines,artists >"$t/out" 2>/dev/null
  read -r user system rss elapsed < "$t/time"
  cpu[$n]=$(echo "$user + $system" | bc)
  printf '%d songs: %s, %.2f s CPU (%.2f s elapsed), peak %d MB\n' "$n" \
    "$(cat "$t/out")" "${cpu[$n]}" "$elapsed" "$((rss / 1024))"
done
printf 'ratio 5,000 / 1,000: %.2f\n' "$(echo "${cpu[5000]} / ${cpu[1000]}" | bc -l)"
