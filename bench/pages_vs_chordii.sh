#!/usr/bin/env bash
# Pages of our sheet at 12-pt lyrics and a 4-pt line gap against chordii's at
# its defaults, for ChordPro files: per file, in all, and how many fit on one
# page. Usage: bench/pages_vs_chordii.sh PATH/TO/plimsy-chord FILES...
# (songs shaped like a songbook's: bench/make_songbook.py DIR)
# Needs the Debian packages chordii, ghostscript and poppler-utils.
set -euo pipefail
tool=$1
shift
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
ours=0 theirs=0 ourSingles=0 theirSingles=0 files=0
for f in "$@"; do
  b=$(basename "$f")
  if ! "$tool" import "$f" -o "$t/$b.plx" >/dev/null 2>&1; then
    echo "$b: not imported"
    continue
  fi
  python3 - "$t/$b.plx" <<'PY'
import json, sys
path = sys.argv[1]
song = json.load(open(path))
song["lyricsFontSize"] = 12
song["lineSpacing"] = 4
json.dump(song, open(path, "w"))
PY
  a=$("$tool" render "$t/$b.plx" -o "$t/$b.pdf" 2>/dev/null | sed -n 's/^pages: //p')
  chordii "$f" 2>/dev/null | ps2pdf - "$t/$b.c.pdf" 2>/dev/null
  c=$(pdfinfo "$t/$b.c.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  echo "$b: ours ${a:-?} chordii ${c:-?}"
  ours=$((ours + ${a:-0})) theirs=$((theirs + ${c:-0})) files=$((files + 1))
  [[ ${a:-0} == 1 ]] && ourSingles=$((ourSingles + 1))
  [[ ${c:-0} == 1 ]] && theirSingles=$((theirSingles + 1))
done
echo "files $files: pages ours $ours, chordii $theirs, ratio $(python3 -c "print(round($ours / max($theirs, 1), 2))");" \
  "on one page: ours $ourSingles, chordii $theirSingles"
